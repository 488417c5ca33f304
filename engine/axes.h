// The axes beside the object: its own three axes drawn from its origin over
// an object screen, and the universe's fixed axes small in the picture's
// lower-left corner. Each axis has the Instructions figure's colour (x blue,
// y green, z red) and a black edge, so that it shows on every face colour
// and on black, and a solid one is labelled at its tip by its letter.
#pragma once

#include <cstdint>

#include "engine/frame.h"
#include "engine/models.h"
#include "engine/overlay.h"
#include "engine/pipeline.h"

// On the nine object screens, after the picture: the object's axes and the
// universe's. Switched on by --axes, and by --challenge.
extern const Overlay AxesOverlay;

// How far a model's axes reach: 1.5 times its farthest vertex from its
// origin, in whole model units.
int32_t AxisReach(const Model& model);

enum class AxisLine : int32_t { Solid, Dashed };

// The current model's three axes at the frame given (the orientation, or a
// ghost's), from its origin out to AxisReach, in the screen's projection; an
// axis seen end-on shows as a dot. Solid axes are labelled, dashed ones (a
// ghost's) are not.
void DrawModelAxes(const struct UnitVectorFrame& frame, Projection projection, AxisLine line);

// The universe's axes, which never turn: y to the right, z up, and x, away
// from the viewer, a dot.
void DrawUniverseAxes();
