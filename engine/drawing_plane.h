// What the model draw routines share before they draw.
#pragma once

#include "engine/pipeline.h"
#include "platform/gl.h"

// The modelview matrix on the plane six units in front of the eye, the
// plane the perspective projection is made for.
inline void PlaceOnDrawingPlane() {
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
}

// Clears the screen and places the drawing on that plane.
inline void StartDrawingPlane() {
    glClear(GL_COLOR_BUFFER_BIT);
    PlaceOnDrawingPlane();
}

// The demos draw the model straight ahead, whatever the Instructions screen
// left in the placement.
inline void CentrePlacement() {
    Placement.y = 0.0f;
    Placement.z = 0.0f;
}

// The described 600 x 400 picture on the drawing plane: half its height is
// 6 tan 22.5 degrees, under the 45-degree field of view; one pixel is the
// height over 400 rows.
constexpr double PictureHalfHeight = 6.0 * 0.41421356237309505;
constexpr double PictureHalfWidth = 1.5 * PictureHalfHeight;
constexpr double PlanePixel = 2.0 * PictureHalfHeight / 400.0;
