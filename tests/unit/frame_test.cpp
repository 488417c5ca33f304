/*
 * Checks how the six turn functions rewrite the shared UnitVectorFrame, and how ResetOrientation
 * restores it together with RotationStep. Both are globals, so each test makes its own starting
 * point, by calling ResetOrientation directly or through TurnAwayFromIdentity. One or two turns
 * from identity, and components that a turn must leave alone, are compared exactly, while long
 * chains and reordered turns get a tolerance. Two tables of function and member pointers let a
 * single loop put every turn through the same check.
 */
#include "engine/frame.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Rotation = void (*)(float, float);
using Axis = Vec3f UnitVectorFrame::*;
using Component = float Vec3f::*;

// Both values are whole multiples of 1/65536 (65336 and 5116), so a float holds them exactly and
// EXPECT_EQ is usable. Their squares add up to about 1 - 2.2e-7, so each turn shrinks what it
// turns very slightly. The angle is about 4.477 degrees.
constexpr float Cos = 0.9969482421875f;
constexpr float Sin = 0.07806396484375f;

// Compares with no tolerance, though a negative zero still equals 0.
void ExpectVec(const Vec3f& v, float x, float y, float z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

// Widens before multiplying, so that measuring adds no float rounding to the drift being measured.
double Length(const Vec3f& v) {
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
}

// Mixed turns, so that every component of the frame is non-trivial.
void TurnAwayFromIdentity() {
    // Resetting first makes every call end in the same frame, which lets a test rebuild its
    // starting point.
    ResetOrientation();
    for (int i = 0; i < 3; ++i) {
        RollObject(Cos, Sin);
        PitchUniverse(Cos, Sin);
        YawObject(Cos, -Sin);
        RollUniverse(Cos, Sin);
    }
}

TEST(FrameTest, ResetGivesExactIdentityAndStep) {
    // Spoils the frame and the step first, so the checks below pass only if the reset writes both.
    UnitVectorFrame.xAxis = Vec3f{0.5f, 0.5f, 0.5f};
    RotationStep = {0.0f, 0.0f};
    ResetOrientation();
    ExpectVec(UnitVectorFrame.xAxis, 1, 0, 0);
    ExpectVec(UnitVectorFrame.yAxis, 0, 1, 0);
    ExpectVec(UnitVectorFrame.zAxis, 0, 0, 1);
    EXPECT_EQ(RotationStep.cosStep, Cos);
    EXPECT_EQ(RotationStep.sinStep, Sin);
}

TEST(FrameTest, RollsOfBothKindsFromIdentityAreExactAndOpposite) {
    ResetOrientation();
    RollObject(RotationStep.cosStep, RotationStep.sinStep);
    ExpectVec(UnitVectorFrame.xAxis, 1, 0, 0);
    ExpectVec(UnitVectorFrame.yAxis, 0, Cos, -Sin);
    ExpectVec(UnitVectorFrame.zAxis, 0, Sin, Cos);

    ResetOrientation();
    RollUniverse(RotationStep.cosStep, RotationStep.sinStep);
    ExpectVec(UnitVectorFrame.xAxis, 1, 0, 0);
    ExpectVec(UnitVectorFrame.yAxis, 0, Cos, Sin);
    ExpectVec(UnitVectorFrame.zAxis, 0, -Sin, Cos);
}

TEST(FrameTest, StepAndNegatedStepShrinkByCosSquaredPlusSinSquared) {
    ResetOrientation();
    // The first turn gives y = (0, Cos, Sin) and z = (0, -Sin, Cos). The second makes y.y = Cos *
    // Cos + Sin * Sin, which rounds to 0.99999976, while the two products in y.z cancel to 0.
    RollObject(Cos, -Sin);
    RollObject(Cos, Sin);
    ExpectVec(UnitVectorFrame.xAxis, 1, 0, 0);
    ExpectVec(UnitVectorFrame.yAxis, 0, 0.99999976f, 0);
    ExpectVec(UnitVectorFrame.zAxis, 0, 0, 0.99999976f);
}

// What the viewer sees at the identity frame: the given axis of the object
// gains +/-sin along the given universe direction (x away, y right, z up).
struct SenseCase {
    const char* name;
    Rotation rotate;
    Axis axis;
    Component along;
    float sign;
};

const SenseCase SenseCases[] = {
    {"RollObject: +y end moves down", RollObject, &UnitVectorFrame::yAxis, &Vec3f::z, -1},
    {"RollObject: +z end moves right", RollObject, &UnitVectorFrame::zAxis, &Vec3f::y, +1},
    {"RollUniverse: +y end moves up", RollUniverse, &UnitVectorFrame::yAxis, &Vec3f::z, +1},
    {"RollUniverse: +z end moves left", RollUniverse, &UnitVectorFrame::zAxis, &Vec3f::y, -1},
    {"PitchObject: far end rises", PitchObject, &UnitVectorFrame::xAxis, &Vec3f::z, +1},
    {"PitchObject: +z end tilts toward", PitchObject, &UnitVectorFrame::zAxis, &Vec3f::x, -1},
    {"PitchUniverse: far end sinks", PitchUniverse, &UnitVectorFrame::xAxis, &Vec3f::z, -1},
    {"PitchUniverse: +z end tilts away", PitchUniverse, &UnitVectorFrame::zAxis, &Vec3f::x, +1},
    {"YawObject: far end swings left", YawObject, &UnitVectorFrame::xAxis, &Vec3f::y, -1},
    {"YawObject: +y end swings away", YawObject, &UnitVectorFrame::yAxis, &Vec3f::x, +1},
    {"YawUniverse: far end swings right", YawUniverse, &UnitVectorFrame::xAxis, &Vec3f::y, +1},
    {"YawUniverse: +y end swings toward", YawUniverse, &UnitVectorFrame::yAxis, &Vec3f::x, -1},
};

TEST(FrameTest, OnScreenSenseAtIdentityAndItsReverse) {
    for (const SenseCase& c : SenseCases) {
        // Negating only the sine reverses the turn, so each row is checked in both directions.
        for (float direction : {+1.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << ", sin sign " << direction);
            ResetOrientation();
            c.rotate(Cos, direction * Sin);
            // The axis is picked first, then its component. For RollObject's y axis with direction
            // -1, z must be -1 * -1 * Sin = +Sin.
            EXPECT_EQ(UnitVectorFrame.*c.axis.*c.along, c.sign * direction * Sin);
        }
    }
}

// Object turns keep their own axis; universe turns keep one component of
// every axis vector. Both bit for bit, from a frame with nothing trivial in it.
struct KeptCase {
    const char* name;
    Rotation rotate;
    Axis keptAxis;       // null for a universe turn
    Component keptAlong; // null for an object turn
};

const KeptCase KeptCases[] = {
    {"RollObject", RollObject, &UnitVectorFrame::xAxis, nullptr},
    {"PitchObject", PitchObject, &UnitVectorFrame::yAxis, nullptr},
    {"YawObject", YawObject, &UnitVectorFrame::zAxis, nullptr},
    {"RollUniverse", RollUniverse, nullptr, &Vec3f::x},
    {"PitchUniverse", PitchUniverse, nullptr, &Vec3f::y},
    {"YawUniverse", YawUniverse, nullptr, &Vec3f::z},
};

TEST(FrameTest, TurnedAboutAxisOrComponentIsUnchangedBitForBit) {
    const Axis axes[] = {&UnitVectorFrame::xAxis, &UnitVectorFrame::yAxis, &UnitVectorFrame::zAxis};
    const Component components[] = {&Vec3f::x, &Vec3f::y, &Vec3f::z};
    for (const KeptCase& c : KeptCases) {
        SCOPED_TRACE(c.name);
        TurnAwayFromIdentity();
        // The struct keyword is needed because the variable of the same name hides the type. This
        // is a copy, so the turn below cannot alter it.
        const struct UnitVectorFrame before = UnitVectorFrame;
        c.rotate(Cos, Sin);
        int changed = 0;
        for (Axis axis : axes) {
            for (Component along : components) {
                // The null member pointer in each row matches nothing, so a row keeps three of the
                // nine components, either one whole axis or one component of all three.
                const bool kept = axis == c.keptAxis || along == c.keptAlong;
                const float was = before.*axis.*along;
                const float now = UnitVectorFrame.*axis.*along;
                if (kept) {
                    EXPECT_EQ(now, was);
                } else if (now != was) {
                    ++changed;
                }
            }
        }
        EXPECT_EQ(changed, 6); // and every other component did turn
    }
}

// Each roll scales the length by sqrt(Cos * Cos + Sin * Sin), about 1 - 1.1e-7, so a thousand of
// them lose about 0.00011.
TEST(FrameTest, ThousandRollsShrinkTheTurnedAxesOnly) {
    ResetOrientation();
    for (int i = 0; i < 1000; ++i) {
        RollObject(Cos, Sin);
    }
    ExpectVec(UnitVectorFrame.xAxis, 1, 0, 0);
    EXPECT_NEAR(Length(UnitVectorFrame.yAxis), 0.99989, 2e-5);
    EXPECT_NEAR(Length(UnitVectorFrame.zAxis), 0.99989, 2e-5);
}

// The angle the object's y axis has turned through about x, in degrees.
double RollDegrees() {
    // Negating z makes RollObject with a positive sine count upwards, since it takes the y axis to
    // (0, Cos, -Sin). The result wraps at 180 degrees.
    const double pi = std::acos(-1.0);
    return std::atan2(-double(UnitVectorFrame.yAxis.z), double(UnitVectorFrame.yAxis.y)) * 180.0 /
           pi;
}

TEST(FrameTest, EightyStepsFallShortOfAFullTurnAndEightyOneOvershoot) {
    ResetOrientation();
    for (int i = 0; i < 80; ++i) {
        RollObject(Cos, Sin);
    }
    // 80 * 4.477 is about 358.18 degrees, which atan2 reports as -1.82. One more step reaches
    // 362.66, reported as 2.66.
    EXPECT_NEAR(RollDegrees(), -1.82, 0.01);
    RollObject(Cos, Sin);
    EXPECT_NEAR(RollDegrees(), 2.66, 0.01);
}

TEST(FrameTest, ObjectAndUniverseTurnsCommute) {
    TurnAwayFromIdentity();
    // Object turns mix whole axis vectors while universe turns mix the components inside each one,
    // so their order matters only through rounding. Hence the tolerance below.
    PitchObject(Cos, Sin);
    YawUniverse(Cos, Sin);
    const struct UnitVectorFrame one = UnitVectorFrame;

    TurnAwayFromIdentity();
    YawUniverse(Cos, Sin);
    PitchObject(Cos, Sin);
    const struct UnitVectorFrame other = UnitVectorFrame;

    const Vec3f pairs[][2] = {
        {one.xAxis, other.xAxis}, {one.yAxis, other.yAxis}, {one.zAxis, other.zAxis}};
    for (const auto& pair : pairs) {
        EXPECT_NEAR(pair[0].x, pair[1].x, 1e-6);
        EXPECT_NEAR(pair[0].y, pair[1].y, 1e-6);
        EXPECT_NEAR(pair[0].z, pair[1].z, 1e-6);
    }
}

} // namespace
