#include "engine/orientation_forms.h"

#include <cmath>

int32_t ScaleToUnit(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        v[i] /= length;
    }
    return 1;
}

int32_t ScaledToUnit(const Vec3f& v, double out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    return ScaleToUnit(out);
}

int32_t UnitMatrix(const struct UnitVectorFrame& frame, double m[3][3]) {
    const Vec3f* const axes[3] = {&frame.xAxis, &frame.yAxis, &frame.zAxis};
    for (int column = 0; column < 3; ++column) {
        double axis[3];
        if (ScaledToUnit(*axes[column], axis) == 0) {
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    m[i][j] = 0.0;
                }
            }
            return 0;
        }
        for (int row = 0; row < 3; ++row) {
            m[row][column] = axis[row];
        }
    }
    return 1;
}

namespace {

double Degrees(double radians) {
    return radians * DegreesPerRadian;
}

} // namespace

YawPitchRoll YawPitchRollOf(const struct UnitVectorFrame& frame) {
    double m[3][3];
    YawPitchRoll angles = {0.0, 0.0, 0.0, 0, 0};
    if (UnitMatrix(frame, m) == 0) {
        return angles;
    }
    angles.hasDirection = 1;
    // Rz(yaw) Ry(pitch) Rx(roll) has -sin(pitch) in row z of column x, and
    // row z is Rx's row turned by the pitch alone. Drift can carry the
    // scaled x axis a hair past a vertical one.
    angles.pitch = Degrees(std::asin(std::fmin(1.0, std::fmax(-1.0, -m[2][0]))));
    if (std::fabs(angles.pitch) > GimbalLockDegrees) {
        // Column y is then (-sin(yaw -+ roll), cos(yaw -+ roll), ...): only
        // the difference or the sum is there; with no roll it is all yaw.
        angles.gimbalLock = 1;
        angles.yaw = Degrees(std::atan2(-m[0][1], m[1][1]));
        return angles;
    }
    angles.yaw = Degrees(std::atan2(m[1][0], m[0][0]));
    angles.roll = Degrees(std::atan2(m[2][1], m[2][2]));
    return angles;
}

UnitQuaternion QuaternionOf(const struct UnitVectorFrame& frame) {
    double m[3][3];
    UnitQuaternion q = {0.0, 0.0, 0.0, 0.0, 0};
    if (UnitMatrix(frame, m) == 0) {
        return q;
    }
    q.hasDirection = 1;
    // From the largest of 4w^2, 4x^2, 4y^2, 4z^2, which is never small, so
    // the division by it is well conditioned even near a half turn.
    const double trace = m[0][0] + m[1][1] + m[2][2];
    double v[4]; // w, x, y, z, times four times the one taken first
    if (trace >= m[0][0] && trace >= m[1][1] && trace >= m[2][2]) {
        v[0] = 1.0 + trace;
        v[1] = m[2][1] - m[1][2];
        v[2] = m[0][2] - m[2][0];
        v[3] = m[1][0] - m[0][1];
    } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
        v[0] = m[2][1] - m[1][2];
        v[1] = 1.0 + m[0][0] - m[1][1] - m[2][2];
        v[2] = m[0][1] + m[1][0];
        v[3] = m[0][2] + m[2][0];
    } else if (m[1][1] >= m[2][2]) {
        v[0] = m[0][2] - m[2][0];
        v[1] = m[0][1] + m[1][0];
        v[2] = 1.0 + m[1][1] - m[0][0] - m[2][2];
        v[3] = m[1][2] + m[2][1];
    } else {
        v[0] = m[1][0] - m[0][1];
        v[1] = m[0][2] + m[2][0];
        v[2] = m[1][2] + m[2][1];
        v[3] = 1.0 + m[2][2] - m[0][0] - m[1][1];
    }
    // The drifted axes are not quite perpendicular: scaling the four to unit
    // length gives the nearest unit quaternion.
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    // q and -q are the same turn: the one with w >= 0, and at a half turn
    // (w = 0) the one whose first nonzero part is positive.
    double sign = 1.0;
    for (const double part : v) {
        if (part != 0.0) {
            sign = part < 0.0 ? -1.0 : 1.0;
            break;
        }
    }
    q.w = sign * v[0] / length;
    q.x = sign * v[1] / length;
    q.y = sign * v[2] / length;
    q.z = sign * v[3] / length;
    return q;
}

double Printed(double value, int32_t decimals) {
    double halfUnit = 0.5;
    for (int32_t i = 0; i < decimals; ++i) {
        halfUnit /= 10.0;
    }
    return std::fabs(value) < halfUnit ? 0.0 : value;
}
