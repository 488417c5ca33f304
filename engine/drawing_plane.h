// What the model draw routines share before they draw.
#pragma once

#include "engine/pipeline.h"
#include "platform/gl.h"

// Clears the screen and puts the modelview matrix on the plane six units in
// front of the eye, the plane the perspective projection is made for.
inline void StartDrawingPlane() {
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
}

// The demos draw the model straight ahead, whatever the Instructions screen
// left in the placement.
inline void CentrePlacement() {
    Placement.y = 0.0f;
    Placement.z = 0.0f;
}
