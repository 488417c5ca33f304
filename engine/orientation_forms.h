// The orientation in the forms other rotation tools show it: the matrix,
// yaw, pitch and roll, and the unit quaternion. Each is worked out in double
// from the stored axes after scaling each to unit length, so the slow drift
// of their lengths changes none of them.
//
// The conventions, on this program's own axes (x away from the viewer,
// y right, z up) and its own rotation matrices Rx, Ry and Rz (the universe
// turns multiply by them on the left):
// - the matrix M has the object's x, y and z axes as its columns;
// - M = Rz(yaw) * Ry(pitch) * Rx(roll): a yaw about z, a pitch about y, a
//   roll about x, in that order about the universe's axes (so in the
//   reverse order about the object's own). Positive yaw swings the +x end to
//   the right, positive pitch sinks it, positive roll turns the object
//   counter-clockwise as the viewer sees it: each as Ctrl with End, Down and
//   Right turns it from the reset. Pitch is -90 to 90 degrees, yaw and roll
//   -180 to 180;
// - past 89.5 degrees of pitch, yaw and roll turn about nearly the same line
//   and only their sum or difference is known: roll is then 0 and yaw takes
//   the whole turn (gimbal lock);
// - the quaternion (w, x, y, z) is cos(a/2), sin(a/2) times the unit axis of
//   the turn M by a about that axis; w >= 0, and at w = 0 the first nonzero
//   of x, y, z is positive.
#pragma once

#include <cstdint>

#include "engine/frame.h"

constexpr double DegreesPerRadian = 57.295779513082320876798;

// 0, leaving v as it is, when v has length zero: it has no direction to
// scale to.
int32_t ScaleToUnit(double v[3]);
// The stored axis in double, scaled to unit length; 0 as ScaleToUnit.
int32_t ScaledToUnit(const Vec3f& v, double out[3]);

// m[row][column]: the axes, each scaled to unit length, as the columns. 0,
// and m all zero, when an axis has length zero.
int32_t UnitMatrix(const struct UnitVectorFrame& frame, double m[3][3]);

// In degrees. hasDirection 0, and the angles 0, when an axis has length zero.
struct YawPitchRoll {
    double yaw;
    double pitch;
    double roll;
    int32_t gimbalLock;
    int32_t hasDirection;
};
constexpr double GimbalLockDegrees = 89.5;

struct UnitQuaternion {
    double w;
    double x;
    double y;
    double z;
    int32_t hasDirection;
};

YawPitchRoll YawPitchRollOf(const struct UnitVectorFrame& frame);
UnitQuaternion QuaternionOf(const struct UnitVectorFrame& frame);

// A value as printed with `decimals` decimals: what rounds to zero is 0,
// never -0.
double Printed(double value, int32_t decimals);
