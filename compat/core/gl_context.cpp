// Pixel formats and rendering contexts as every side keeps them: which
// context is current on which device context, and the calls' checks. What
// draws for a context is the side's (side.h).
// Refuses: any pixel format but the one RGBA format, setting a window's
// format twice, a context on a window with no format, a swap with no context
// current on the window, and unknown handles.
#include "compat/core/side.h"
#include "compat/core/state.h"

using namespace compat;

namespace compat {

namespace {

// Every window has one pixel format: RGBA, double-buffered, with a depth
// buffer.
constexpr int OnlyFormat = 1;

Window* WindowOfDc(HDC hdc) {
    const auto* dc = Lookup<DeviceContext>(hdc, HandleDc);
    return dc != nullptr ? LookupWindow(dc->window) : nullptr;
}

void Release() {
    ReleaseSideContext();
    Core().current = NULL;
    Core().currentDc = NULL;
}

} // namespace

bool GlContextCurrent() {
    return Core().current != NULL;
}

HGLRC CurrentGlContext() {
    return Core().current;
}

HDC CurrentGlDc() {
    return Core().currentDc;
}

void ForgetGlWindow(Window* window) {
    // A context whose window goes is current no more.
    if (Core().currentDc != NULL && Core().currentDc == window->dc) {
        Release();
    }
}

} // namespace compat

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
    if (const char* problem = NoPixelFormat(WindowOfDc(hdc))) {
        Refuse("ChoosePixelFormat", "no pixel format fits the window: %s", problem);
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
    if (window->pixelFormat != 0 && window->pixelFormat != format) {
        Refuse("SetPixelFormat", "the window has pixel format %d already", window->pixelFormat);
        return FALSE;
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
    if (window->pixelFormat == 0 || !ContextCurrentOn(window, hdc)) {
        Refuse("SwapBuffers", "no rendering context is current on the window");
        return FALSE;
    }
    PresentSurface(window);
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
    SideContext* side = CreateSideContext(window);
    if (side == nullptr) {
        return NULL;
    }
    auto* context = new GlContext{side, window->pixelFormat, window->handle};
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
    } else if (!MakeSideContextCurrent(window, context)) {
        Release(); // a failed call leaves no context current
        return FALSE;
    }
    if (reason != nullptr) {
        Refuse("wglMakeCurrent", "%s", reason);
        Release();
        return FALSE;
    }
    Core().current = hglrc;
    Core().currentDc = hdc;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC hglrc) {
    auto* context = Lookup<GlContext>(hglrc, HandleGlContext);
    if (context == nullptr) {
        Refuse("wglDeleteContext", "no such rendering context");
        return FALSE;
    }
    if (Core().current == hglrc) {
        Release();
    }
    DeleteSideContext(hglrc, context->side);
    FreeHandle(hglrc);
    delete context;
    return TRUE;
}

} // extern "C"

namespace compat {

void DeleteEveryGlContext() {
    for (const uintptr_t handle : HandlesOf(HandleGlContext)) {
        wglDeleteContext(AsHandle<HGLRC>(handle));
    }
}

} // namespace compat
