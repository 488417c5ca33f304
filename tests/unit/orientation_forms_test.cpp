// The orientation in the forms other tools show: the unit matrix, yaw, pitch
// and roll, and the quaternion, against values worked out by hand.
//
// One key press turns by t = atan2(2558, 32668) = 4.4772915 degrees, and a
// run of n presses about one axis by n t once the axes are scaled back to
// unit length: 10 t = 44.772915 degrees, 20 t = 89.545830. With
// c = cos(5 t) = 0.92463608 and s = sin(5 t) = 0.38085184 (half of 10 t),
// the quaternion of 10 t about an axis is (c, s times the axis), and of 20 t
// (cos 10 t, sin 10 t times it) = (0.70990375, 0.70429870 times it).
//
// From the reset, Up is M <- M Ry(t) (pitch +t), Down M Ry(-t), Right
// M Rx(-t) (roll -t), Ctrl+End Rz(t) M (yaw +t). So 10 Ctrl+End, 10 Up and
// 10 Right give M = Rz(10t) Ry(10t) Rx(-10t): yaw +44.8, pitch +44.8, roll
// -44.8, and the quaternion qz qy qx = (c, 0, 0, s)(c, 0, s, 0)(c, -s, 0, 0)
// = (c^3 - s^3, -cs(c + s), cs(c - s), cs(c + s))
// = (0.73527750, -0.45972672, 0.19149327, 0.45972672).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/frame.h"
#include "engine/orientation_forms.h"

namespace {

struct KeyRun {
    void (*rotate)(float, float);
    bool negative; // the key passes -sinStep
    int presses;
};

constexpr KeyRun Up = {PitchObject, true, 10};
constexpr KeyRun Right = {RollObject, false, 10};
constexpr KeyRun CtrlEnd = {YawUniverse, false, 10};

struct Case {
    const char* name;
    std::vector<KeyRun> runs;
    // Worked out by hand, as above.
    double yaw, pitch, roll;
    int gimbalLock;
    double w, x, y, z;
    // As the readout prints them.
    const char* angles;
    const char* quaternion;
};

const Case Cases[] = {
    {"Reset", {}, 0, 0, 0, 0, 1, 0, 0, 0, "+0.0 +0.0 +0.0", "+1.0000 +0.0000 +0.0000 +0.0000"},
    {"TenUps",
     {Up},
     0,
     44.772915,
     0,
     0,
     0.92463608,
     0,
     0.38085184,
     0,
     "+0.0 +44.8 +0.0",
     "+0.9246 +0.0000 +0.3809 +0.0000"},
    {"TenRights",
     {Right},
     0,
     0,
     -44.772915,
     0,
     0.92463608,
     -0.38085184,
     0,
     0,
     "+0.0 +0.0 -44.8",
     "+0.9246 -0.3809 +0.0000 +0.0000"},
    // Past a quarter turn the quaternion is read from its x part, and the
    // sign that makes w >= 0 has to be chosen: 30 t = 134.318745 degrees,
    // (cos 15 t, -sin 15 t, 0, 0) = (0.38816916, -0.92158814, 0, 0).
    {"ThirtyRights",
     {{RollObject, false, 30}},
     0,
     0,
     -134.318745,
     0,
     0.38816916,
     -0.92158814,
     0,
     0,
     "+0.0 +0.0 -134.3",
     "+0.3882 -0.9216 +0.0000 +0.0000"},
    // Past 89.5 degrees of pitch: gimbal lock, roll 0 and yaw 0 here.
    {"TwentyDowns",
     {{PitchObject, false, 20}},
     0,
     -89.545830,
     0,
     1,
     0.70990375,
     0,
     -0.70429870,
     0,
     "+0.0 -89.5 +0.0",
     "+0.7099 +0.0000 -0.7043 +0.0000"},
    {"TenCtrlEndsTenUpsTenRights",
     {CtrlEnd, Up, Right},
     44.772915,
     44.772915,
     -44.772915,
     0,
     0.73527750,
     -0.45972672,
     0.19149327,
     0.45972672,
     "+44.8 +44.8 -44.8",
     "+0.7353 -0.4597 +0.1915 +0.4597"},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class OrientationForms : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        ResetOrientation();
        for (const KeyRun& run : GetParam().runs) {
            const float sinA = run.negative ? -RotationStep.sinStep : RotationStep.sinStep;
            for (int i = 0; i < run.presses; ++i) {
                run.rotate(RotationStep.cosStep, sinA);
            }
        }
    }
    void TearDown() override { ResetFrameState(); }
};

std::string Angles(const YawPitchRoll& a) {
    char text[64];
    std::snprintf(text, sizeof text, "%+.1f %+.1f %+.1f", Printed(a.yaw, 1), Printed(a.pitch, 1),
                  Printed(a.roll, 1));
    return text;
}

std::string Quaternion(const UnitQuaternion& q) {
    char text[64];
    std::snprintf(text, sizeof text, "%+.4f %+.4f %+.4f %+.4f", Printed(q.w, 4), Printed(q.x, 4),
                  Printed(q.y, 4), Printed(q.z, 4));
    return text;
}

// The stored floats carry about 1e-7 of rounding per press.
constexpr double Degrees = 1e-4;
constexpr double Part = 2e-6;

TEST_P(OrientationForms, YawPitchRollAsWorkedOutByHand) {
    const Case& c = GetParam();
    const YawPitchRoll a = YawPitchRollOf(UnitVectorFrame);
    EXPECT_EQ(a.hasDirection, 1);
    EXPECT_EQ(a.gimbalLock, c.gimbalLock);
    EXPECT_NEAR(a.yaw, c.yaw, Degrees);
    EXPECT_NEAR(a.pitch, c.pitch, Degrees);
    EXPECT_NEAR(a.roll, c.roll, Degrees);
    EXPECT_EQ(Angles(a), c.angles);
}

TEST_P(OrientationForms, QuaternionAsWorkedOutByHand) {
    const Case& c = GetParam();
    const UnitQuaternion q = QuaternionOf(UnitVectorFrame);
    EXPECT_EQ(q.hasDirection, 1);
    EXPECT_NEAR(q.w, c.w, Part);
    EXPECT_NEAR(q.x, c.x, Part);
    EXPECT_NEAR(q.y, c.y, Part);
    EXPECT_NEAR(q.z, c.z, Part);
    EXPECT_EQ(Quaternion(q), c.quaternion);
}

// The matrix's columns are the axes, scaled: the stored frame after 10 Ups
// is Ry(10t) shrunk by the steps' drift, and scaled it is Ry(10t) itself.
TEST(OrientationFormsMatrix, ColumnsAreTheAxesScaledToUnitLength) {
    ResetOrientation();
    for (int i = 0; i < 10; ++i) {
        PitchObject(RotationStep.cosStep, -RotationStep.sinStep);
    }
    const double cosA = 0.70990375; // cos 10t
    const double sinA = 0.70429870; // sin 10t
    const double ry[3][3] = {{cosA, 0, sinA}, {0, 1, 0}, {-sinA, 0, cosA}};
    double m[3][3];
    ASSERT_EQ(UnitMatrix(UnitVectorFrame, m), 1);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_NEAR(m[row][column], ry[row][column], Part) << row << ", " << column;
        }
    }
    // The x axis as stored is shorter than 1 by about 1e-6 after 10 presses.
    EXPECT_LT(UnitVectorFrame.xAxis.x * UnitVectorFrame.xAxis.x +
                  UnitVectorFrame.xAxis.z * UnitVectorFrame.xAxis.z,
              1.0f - 1e-7f);
    ResetFrameState();
}

// Past the lock, roll is 0 and yaw takes the turn about the vertical: at a
// pitch of exactly -90 degrees, a yaw of 30 and a roll of 10 look the same as
// a yaw of 40 (Rz(y) Ry(-90) Rx(r) depends on y + r alone).
TEST(OrientationFormsLock, YawTakesTheWholeTurnAboutTheVertical) {
    // Rz(40) Ry(-90): column x = (0, 0, 1), column y = (-sin 40, cos 40, 0),
    // column z = (-cos 40, -sin 40, 0).
    const float s40 = 0.64278761f;
    const float c40 = 0.76604444f;
    UnitVectorFrame = {{0.0f, 0.0f, 1.0f}, {-s40, c40, 0.0f}, {-c40, -s40, 0.0f}};
    const YawPitchRoll a = YawPitchRollOf(UnitVectorFrame);
    EXPECT_EQ(a.gimbalLock, 1);
    EXPECT_NEAR(a.pitch, -90.0, Degrees);
    EXPECT_NEAR(a.yaw, 40.0, Degrees);
    EXPECT_EQ(a.roll, 0.0);
    ResetFrameState();
}

// A half turn about z has w = 0: the sign is then the first nonzero part's.
TEST(OrientationFormsHalfTurn, HalfTurnHasWZeroAndAPositiveAxis) {
    UnitVectorFrame = {{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    const UnitQuaternion q = QuaternionOf(UnitVectorFrame);
    EXPECT_EQ(Quaternion(q), "+0.0000 +0.0000 +0.0000 +1.0000");
    // Yaw 180 is as far as yaw goes, the same turn as -180.
    EXPECT_NEAR(std::fabs(YawPitchRollOf(UnitVectorFrame).yaw), 180.0, Degrees);
    ResetFrameState();
}

// An axis of length zero has no direction: nothing to scale, no angles, no
// quaternion, and no NaN anywhere.
TEST(OrientationFormsZeroAxis, ZeroAxisHasNoDirection) {
    ResetOrientation();
    UnitVectorFrame.yAxis = {0.0f, 0.0f, 0.0f};
    double m[3][3];
    EXPECT_EQ(UnitMatrix(UnitVectorFrame, m), 0);
    for (const auto& row : m) {
        for (const double v : row) {
            EXPECT_EQ(v, 0.0);
        }
    }
    const YawPitchRoll a = YawPitchRollOf(UnitVectorFrame);
    EXPECT_EQ(a.hasDirection, 0);
    EXPECT_EQ(Angles(a), "+0.0 +0.0 +0.0");
    const UnitQuaternion q = QuaternionOf(UnitVectorFrame);
    EXPECT_EQ(q.hasDirection, 0);
    EXPECT_EQ(Quaternion(q), "+0.0000 +0.0000 +0.0000 +0.0000");
    ResetFrameState();
}

TEST(OrientationFormsPrinted, WhatRoundsToZeroHasNoSign) {
    EXPECT_EQ(Printed(-0.04, 1), 0.0);
    EXPECT_EQ(Printed(-0.06, 1), -0.06);
    EXPECT_EQ(Printed(-0.00004, 4), 0.0);
    EXPECT_EQ(Printed(-0.00006, 4), -0.00006);
}

INSTANTIATE_TEST_SUITE_P(Frames, OrientationForms, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
