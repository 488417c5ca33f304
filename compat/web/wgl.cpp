// Pixel formats, rendering contexts and buffer swaps: a WebGL context on
// the window's canvas, with gl11's OpenGL 1.1 state on top of it.
#include <emscripten/html5_webgl.h>

#include "compat/web/web.h"
#include "gl11/gl11.h"

namespace {

// One pixel format: RGBA, double-buffered, with a depth buffer.
constexpr int OnlyFormat = 1;

struct GlContext {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl;
    gl11::Context* state;
    HWND window;
};

HGLRC current = NULL;
HDC currentDc = NULL;

Window* WindowOfDc(HDC hdc) {
    const auto* dc = Lookup<DeviceContext>(hdc, HandleDc);
    return dc != nullptr ? LookupWindow(dc->window) : nullptr;
}

void Release() {
    gl11::MakeCurrent(nullptr);
    emscripten_webgl_make_context_current(0);
    current = NULL;
    currentDc = NULL;
}

} // namespace

bool GlContextCurrent() {
    return current != NULL;
}

void ForgetGlWindow(Window* window) {
    // A context whose canvas goes is current no more.
    if (currentDc != NULL && currentDc == window->dc) {
        Release();
    }
}

extern "C" {

int WINAPI ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd) {
    if (WindowOfDc(hdc) == nullptr) {
        Refuse("ChoosePixelFormat", "no such device context");
        return 0;
    }
    if (ppfd == NULL || ppfd->nSize != sizeof *ppfd || ppfd->nVersion != 1) {
        Refuse("ChoosePixelFormat", "not a pixel format descriptor");
        return 0;
    }
    if (ppfd->iPixelType != PFD_TYPE_RGBA) {
        Refuse("ChoosePixelFormat", "only RGBA pixel formats are offered");
        return 0;
    }
    return OnlyFormat;
}

BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) {
    Window* window = WindowOfDc(hdc);
    if (window == nullptr) {
        Refuse("SetPixelFormat", "no such device context");
        return FALSE;
    }
    if (format != OnlyFormat) {
        Refuse("SetPixelFormat", "no pixel format %d", format);
        return FALSE;
    }
    // A window's pixel format is set once; setting the same one again is harmless.
    if (window->pixelFormat != 0) {
        return TRUE;
    }
    window->pixelFormat = format;
    return TRUE;
}

BOOL WINAPI SwapBuffers(HDC hdc) {
    const Window* window = WindowOfDc(hdc);
    if (window == nullptr) {
        Refuse("SwapBuffers", "no such device context");
        return FALSE;
    }
    if (window->pixelFormat == 0 || currentDc != hdc) {
        Refuse("SwapBuffers", "no rendering context is current on the window");
        return FALSE;
    }
    // The browser shows the canvas once the program gives it its turn.
    gl11::FlushCurrent();
    FramePresented();
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC hdc) {
    const Window* window = WindowOfDc(hdc);
    if (window == nullptr) {
        Refuse("wglCreateContext", "no such device context");
        return NULL;
    }
    if (window->pixelFormat == 0) {
        Refuse("wglCreateContext", "the window has no pixel format");
        return NULL;
    }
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
        return NULL;
    }
    auto* context = new GlContext{webgl, gl11::CreateContext(), window->handle};
    return AsHandle<HGLRC>(NewHandle(HandleGlContext, context));
}

BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc) {
    if (hglrc == NULL) {
        Release();
        return TRUE;
    }
    const auto* context = Lookup<GlContext>(hglrc, HandleGlContext);
    const Window* window = WindowOfDc(hdc);
    const char* reason = nullptr;
    if (context == nullptr) {
        reason = "no such rendering context";
    } else if (window == nullptr) {
        reason = "no such device context";
    } else if (window->handle != context->window) {
        reason = "the context was made for another window's canvas";
    } else if (emscripten_webgl_make_context_current(context->webgl) != EMSCRIPTEN_RESULT_SUCCESS) {
        reason = "the browser cannot make the WebGL context current";
    }
    if (reason != nullptr) {
        Refuse("wglMakeCurrent", "%s", reason);
        Release(); // a failed call leaves no context current
        return FALSE;
    }
    gl11::MakeCurrent(context->state);
    current = hglrc;
    currentDc = hdc;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC hglrc) {
    auto* context = Lookup<GlContext>(hglrc, HandleGlContext);
    if (context == nullptr) {
        Refuse("wglDeleteContext", "no such rendering context");
        return FALSE;
    }
    if (current == hglrc) {
        Release();
    }
    // Its objects go in its own context; then no context is current.
    emscripten_webgl_make_context_current(context->webgl);
    gl11::DeleteContext(context->state);
    emscripten_webgl_make_context_current(0);
    emscripten_webgl_destroy_context(context->webgl);
    if (current != NULL) {
        // Another context was current: it stays so.
        const auto* other = Lookup<GlContext>(current, HandleGlContext);
        emscripten_webgl_make_context_current(other->webgl);
    }
    FreeHandle(hglrc);
    delete context;
    return TRUE;
}

} // extern "C"
