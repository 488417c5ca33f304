// The frame readout: the three axis vectors as stored, their lengths and dot
// products, and how far rounding has carried the frame from orthonormal,
// printed under the object of a demo screen when asked for.
#pragma once

#include <cstdint>

#include "engine/frame.h"

// 1: the demo screens show the readout. The program itself never sets it;
// the native entry does for its --frame option, the web entry for the
// page's ?frame.
extern int32_t frameReadout;

enum class TurnFrame : int32_t { None, Object, Universe };

// The turns made since the demo screen was entered, and whose axes the last
// one turned about.
extern struct ReadoutTurns {
    uint32_t count;
    TurnFrame last;
} ReadoutTurns;

// Worked out in double from the stored floats.
struct FrameMeasures {
    double length[3]; // of xAxis, yAxis, zAxis
    double dot[3];    // x.y, y.z, z.x
    double departure; // the largest |length - 1| or |dot|
};

// The readout off and no turns counted, as the program starts.
void ResetFrameReadoutState();

void ResetReadoutTurns();
void NoteTurn(TurnFrame frame);
FrameMeasures MeasureFrame(const struct UnitVectorFrame& frame);

// Prints the readout over the screen just drawn; nothing at all while
// frameReadout is 0.
void DrawFrameReadout();
