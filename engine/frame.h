// The orientation of the object: its own three axes in universe coordinates,
// turned by a constant cosine/sine step. No angle is ever stored.
#pragma once

struct Vec3f {
    float x;
    float y;
    float z;
};

// The single orientation of the whole program.
extern struct UnitVectorFrame {
    Vec3f xAxis;
    Vec3f yAxis;
    Vec3f zAxis;
} UnitVectorFrame;

// The turn of one key press, about 4.48 degrees.
extern struct RotationStep {
    float cosStep;
    float sinStep;
} RotationStep;

// The frame and the step as the program starts: all zero, until the first
// ResetOrientation.
void ResetFrameState();

void SetIdentityFrame();
void ResetOrientation();

// About the object's own axes.
void RollObject(float cosA, float sinA);
void PitchObject(float cosA, float sinA);
void YawObject(float cosA, float sinA);

// About the fixed axes of the universe.
void RollUniverse(float cosA, float sinA);
void PitchUniverse(float cosA, float sinA);
void YawUniverse(float cosA, float sinA);
