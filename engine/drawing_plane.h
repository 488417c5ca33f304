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
