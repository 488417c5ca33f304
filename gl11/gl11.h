// Rendering contexts of the OpenGL 1.1 layer, for the binding that creates
// them (wgl on the web), and the errors they keep. The device's own context (a WebGL one) must be
// current whenever a gl11 context is made current or deleted.
#pragma once

namespace gl11 {

struct Context;

Context* CreateContext();
void MakeCurrent(Context* context); // null: none current
void DeleteContext(Context* context);
// Draws everything still waiting, before the frame is presented.
void FlushCurrent();
// The error the current context kept first since it was last asked, and no
// error (0) from then on, as glGetError gives it. The program never asks (a
// refused call is also said on standard error); gl11's tests do.
unsigned TakeError();

} // namespace gl11
