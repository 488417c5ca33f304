// Wire frames: the current model's polylines as 2D line segments.
#pragma once

#include "engine/models.h"
#include "engine/pipeline.h"

int DrawWirePerspective();
int DrawWireOrtho();

// One segment of the drawing plane as a GL_LINES primitive of its own.
void DrawSegment(ScreenPoint a, ScreenPoint b);
typedef void (*SegmentRoutine)(ScreenPoint a, ScreenPoint b);

// Both routines after their setup, over any model at any frame: projects
// every vertex, then draws each segment of each polyline with `segment`
// (as a GL_LINES primitive of its own, unless another is given), each
// polyline in its palette colour, or all in `colour` when one is given.
void DrawPolylines(const struct UnitVectorFrame& frame, const Model& model, Projection projection,
                   const RGBColour* colour = nullptr, SegmentRoutine segment = DrawSegment);
