#include "engine/frame.h"

struct UnitVectorFrame UnitVectorFrame;
struct RotationStep RotationStep;

void ResetFrameState() {
    UnitVectorFrame = {};
    RotationStep = {};
}

namespace {

// One rotation inside a plane: a <- cos*a - sin*b, b <- cos*b + sin*a, both from
// the old values. Each product of two floats is exact in double, so the only
// rounding is the one to float when the new value is stored.
void TurnPair(float& a, float& b, float cosA, float sinA) {
    const double c = cosA;
    const double s = sinA;
    const float newA = static_cast<float>(c * a - s * b);
    const float newB = static_cast<float>(c * b + s * a);
    a = newA;
    b = newB;
}

// About an object axis: two whole axis vectors turn into each other.
void TurnAxes(Vec3f& a, Vec3f& b, float cosA, float sinA) {
    TurnPair(a.x, b.x, cosA, sinA);
    TurnPair(a.y, b.y, cosA, sinA);
    TurnPair(a.z, b.z, cosA, sinA);
}

// About a universe axis: the same two components of every axis vector turn.
void TurnComponents(float Vec3f::*a, float Vec3f::*b, float cosA, float sinA) {
    TurnPair(UnitVectorFrame.xAxis.*a, UnitVectorFrame.xAxis.*b, cosA, sinA);
    TurnPair(UnitVectorFrame.yAxis.*a, UnitVectorFrame.yAxis.*b, cosA, sinA);
    TurnPair(UnitVectorFrame.zAxis.*a, UnitVectorFrame.zAxis.*b, cosA, sinA);
}

} // namespace

void SetIdentityFrame() {
    UnitVectorFrame.xAxis = Vec3f{1.0f, 0.0f, 0.0f};
    UnitVectorFrame.yAxis = Vec3f{0.0f, 1.0f, 0.0f};
    UnitVectorFrame.zAxis = Vec3f{0.0f, 0.0f, 1.0f};
}

void ResetOrientation() {
    SetIdentityFrame();
    // Whole numbers of 32768ths, exact in a float: about 4.48 degrees.
    RotationStep.cosStep = 32668.0f / 32768.0f;
    RotationStep.sinStep = 2558.0f / 32768.0f;
}

void RollObject(float cosA, float sinA) {
    TurnAxes(UnitVectorFrame.yAxis, UnitVectorFrame.zAxis, cosA, sinA);
}

void PitchObject(float cosA, float sinA) {
    TurnAxes(UnitVectorFrame.zAxis, UnitVectorFrame.xAxis, cosA, sinA);
}

void YawObject(float cosA, float sinA) {
    TurnAxes(UnitVectorFrame.xAxis, UnitVectorFrame.yAxis, cosA, sinA);
}

void RollUniverse(float cosA, float sinA) {
    TurnComponents(&Vec3f::y, &Vec3f::z, cosA, sinA);
}

void PitchUniverse(float cosA, float sinA) {
    TurnComponents(&Vec3f::z, &Vec3f::x, cosA, sinA);
}

void YawUniverse(float cosA, float sinA) {
    TurnComponents(&Vec3f::x, &Vec3f::y, cosA, sinA);
}
