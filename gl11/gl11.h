// Rendering contexts of the OpenGL 1.1 layer, for the binding that creates
// them (wgl on the web). The device's own context (a WebGL one) must be
// current whenever a gl11 context is made current or deleted.
#pragma once

namespace gl11 {

struct Context;

Context* CreateContext();
void MakeCurrent(Context* context); // null: none current
void DeleteContext(Context* context);
// Draws everything still waiting, before the frame is presented.
void FlushCurrent();
// Waits until the device has drawn everything.
void FinishCurrent();

} // namespace gl11
