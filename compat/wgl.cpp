// Pixel formats, rendering contexts and buffer swaps on SDL's GL windows.
#include "compat/glyph_runs.h"
#include "compat/objects.h"
#include "compat/refuse.h"

namespace {

// Every window is made with one GL visual (see CreateWindowExA), so there is
// one pixel format: RGBA, double-buffered, with a depth buffer.
constexpr int OnlyFormat = 1;

struct GlContext {
    SDL_GLContext sdl;
    int pixelFormat;
};

HGLRC current = NULL;
HDC currentDc = NULL;

Window* WindowOfDc(HDC hdc) {
    const auto* dc = Lookup<DeviceContext>(hdc, HandleDc);
    return dc != nullptr ? LookupWindow(dc->window) : nullptr;
}

void Release() {
    SDL_GL_MakeCurrent(nullptr, nullptr);
    current = NULL;
    currentDc = NULL;
}

} // namespace

bool GlContextCurrent() {
    return current != NULL;
}

HGLRC CurrentGlContext() {
    return current;
}

void ForgetGlWindow(Window* window) {
    // SDL lets go of a context whose window goes away.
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
    if (window->pixelFormat != 0 && window->pixelFormat != format) {
        Refuse("SetPixelFormat", "the window has pixel format %d already", window->pixelFormat);
        return FALSE;
    }
    window->pixelFormat = format;
    return TRUE;
}

BOOL WINAPI SwapBuffers(HDC hdc) {
    const Window* window = WindowOfDc(hdc);
    // SDL swaps only the window whose context is current.
    if (window == nullptr) {
        Refuse("SwapBuffers", "no such device context");
        return FALSE;
    }
    if (window->pixelFormat == 0 || SDL_GL_GetCurrentWindow() != window->sdl) {
        Refuse("SwapBuffers", "no rendering context is current on the window");
        return FALSE;
    }
    SDL_GL_SwapWindow(window->sdl);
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
    // SDL makes the new context current; only wglMakeCurrent may do that.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    const SDL_GLContext previous = SDL_GL_GetCurrentContext();
    const SDL_GLContext sdl = SDL_GL_CreateContext(window->sdl);
    if (sdl == nullptr) {
        // Before the restore below, which may set an error of its own.
        Refuse("wglCreateContext", "SDL cannot make a GL context: %s", SDL_GetError());
    }
    SDL_GL_MakeCurrent(previous != nullptr ? previousWindow : nullptr, previous);
    if (sdl == nullptr) {
        return NULL;
    }
    auto* context = new GlContext{sdl, window->pixelFormat};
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
    } else if (window->pixelFormat != context->pixelFormat) {
        reason = "the window's pixel format is not the context's";
    } else if (SDL_GL_MakeCurrent(window->sdl, context->sdl) != 0) {
        Refuse("wglMakeCurrent", "SDL cannot make the context current: %s", SDL_GetError());
        Release(); // a failed call leaves no context current
        return FALSE;
    }
    if (reason != nullptr) {
        Refuse("wglMakeCurrent", "%s", reason);
        Release();
        return FALSE;
    }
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
    SDL_GL_DeleteContext(context->sdl);
    ForgetGlyphRanges(hglrc);
    FreeHandle(hglrc);
    delete context;
    return TRUE;
}

} // extern "C"
