// Wire frames: the current model's polylines as 2D line segments.
#pragma once

#include "engine/models.h"
#include "engine/pipeline.h"

int DrawWirePerspective();
int DrawWireOrtho();

// Both routines after their setup, over any model at any frame: projects
// every vertex, then draws each segment of each polyline as a GL_LINES
// primitive of its own, each polyline in its palette colour, or all in
// `colour` when one is given.
void DrawPolylines(const struct UnitVectorFrame& frame, const Model& model, Projection projection,
                   const RGBColour* colour = nullptr);
