// Rendering contexts and buffer swaps: a WebGL context on the window's
// canvas, with gl11's OpenGL 1.1 state on top of it; what gl_context.cpp
// asks of a context.
// Refuses: a canvas the browser gives no WebGL context, and making a context
// current on another window's canvas or where the browser cannot.
#include <emscripten/html5_webgl.h>

#include "compat/web/web.h"
#include "gl11/gl11.h"

namespace compat {

struct SideContext {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl;
    gl11::Context* state;
};

// Every canvas takes the one pixel format.
const char* NoPixelFormat(const Window*) {
    return nullptr;
}

SideContext* CreateSideContext(const Window* window) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE; // OpenGL 1.1 draws without multisampling
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    char selector[40];
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl =
        emscripten_webgl_create_context(CanvasSelector(window, selector), &attributes);
    if (webgl <= 0) {
        Refuse("wglCreateContext", "the browser gives this canvas no WebGL context");
        return nullptr;
    }
    return new SideContext{webgl, gl11::CreateContext()};
}

bool MakeSideContextCurrent(const Window* window, const GlContext* context) {
    const char* reason = nullptr;
    if (window->handle != context->window) {
        reason = "the context was made for another window's canvas";
    } else if (emscripten_webgl_make_context_current(context->side->webgl) !=
               EMSCRIPTEN_RESULT_SUCCESS) {
        reason = "the browser cannot make the WebGL context current";
    }
    if (reason != nullptr) {
        Refuse("wglMakeCurrent", "%s", reason);
        return false;
    }
    gl11::MakeCurrent(context->side->state);
    return true;
}

// A context whose canvas goes is current no more.
void ReleaseSideContext() {
    gl11::MakeCurrent(nullptr);
    emscripten_webgl_make_context_current(0);
}

void DeleteSideContext(HGLRC, SideContext* side) {
    // Its objects go in its own context; then no context is current.
    emscripten_webgl_make_context_current(side->webgl);
    gl11::DeleteContext(side->state);
    emscripten_webgl_make_context_current(0);
    emscripten_webgl_destroy_context(side->webgl);
    if (CurrentGlContext() != NULL) {
        // Another context was current: it stays so.
        const auto* other = Lookup<GlContext>(CurrentGlContext(), HandleGlContext);
        emscripten_webgl_make_context_current(other->side->webgl);
    }
    delete side;
}

bool ContextCurrentOn(const Window*, HDC dc) {
    return CurrentGlDc() == dc;
}

// The browser shows the canvas once the program gives it its turn.
void PresentSurface(const Window*) {
    gl11::FlushCurrent();
    FramePresented();
}

} // namespace compat
