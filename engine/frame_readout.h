// The frame readout: the three axis vectors as stored, their lengths and dot
// products, how far rounding has carried the frame from orthonormal, and the
// forms other tools show (yaw, pitch and roll, the quaternion), printed
// beside the picture of a demo screen when asked for.
#pragma once

#include <cstdint>

#include "engine/frame.h"
#include "engine/models.h"
#include "engine/overlay.h"

// Orange: no face, menu line or instruction line has it, so the readout can
// be told from the picture under it.
constexpr RGBColour ReadoutColour = {1.0f, 0.6f, 0.0f};

// The readout's lines, one after another: the three axes, the dots, the
// turns, the rotation since entry, yaw, pitch and roll, and the quaternion.
constexpr int32_t ReadoutLineCount = 8;

// Prints the readout's lines on every demo screen. The native entry
// switches it on for its --frame option, the web entry for the page's ?frame.
extern const Overlay FrameReadoutOverlay;

// Worked out in double from the stored floats.
struct FrameMeasures {
    double length[3]; // of xAxis, yAxis, zAxis
    double dot[3];    // x.y, y.z, z.x
    double departure; // the largest |length - 1| or |dot|
};

// The rotation that carries one frame onto another: its angle in degrees,
// 0 to 180, and its unit axis in universe coordinates (all zero, and hasAxis
// 0, when the angle reads as 0.000). Each frame's axes are scaled to unit
// length first, so the drift of their lengths alone reads as no angle. An
// axis of length zero has no direction, so there is no angle either:
// hasDirection 0, and everything else zero.
struct RelativeRotation {
    double degrees;
    double axis[3];
    int32_t hasAxis;
    int32_t hasDirection;
};

FrameMeasures MeasureFrame(const struct UnitVectorFrame& frame);
RelativeRotation RotationBetween(const struct UnitVectorFrame& from,
                                 const struct UnitVectorFrame& to);
