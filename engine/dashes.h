// Dashed lines: a segment of the drawing plane cut into short dashes with
// gaps, by the program's own arithmetic, so that a dashed line can be told
// from a solid one at a glance.
#pragma once

#include <cstdint>

#include "engine/pipeline.h"

// A segment is never cut into more dashes than this; a longer one gets
// longer dashes.
constexpr int32_t DashLimit = 63;

struct DashPiece {
    ScreenPoint from;
    ScreenPoint to;
};

// Cuts a..b into an odd number of dashes of about 6 pixels with gaps of
// about 4, stretched or shrunk alike so that whole dashes fit: the line starts and ends with a
// dash, so corners show, and a dash lies on its middle. A segment shorter than two dashes and a gap
// is one piece, itself. Returns the number of pieces, 1 to DashLimit.
int32_t CutIntoDashes(ScreenPoint a, ScreenPoint b, DashPiece pieces[DashLimit]);

// The dashes of a..b, each a GL_LINES primitive, in the current colour.
void DrawDashedSegment(ScreenPoint a, ScreenPoint b);
