// Pixel formats, rendering contexts and buffer swaps on SDL's GL windows.
#include "compat/glyph_runs.h"
#include "compat/objects.h"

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
    if (WindowOfDc(hdc) == nullptr || ppfd == NULL || ppfd->nSize != sizeof *ppfd ||
        ppfd->nVersion != 1 || ppfd->iPixelType != PFD_TYPE_RGBA) {
        return 0;
    }
    return OnlyFormat;
}

BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) {
    Window* window = WindowOfDc(hdc);
    if (window == nullptr || format != OnlyFormat) {
        return FALSE;
    }
    // A window's pixel format is set once; setting the same one again is harmless.
    if (window->pixelFormat != 0) {
        return window->pixelFormat == format ? TRUE : FALSE;
    }
    window->pixelFormat = format;
    return TRUE;
}

BOOL WINAPI SwapBuffers(HDC hdc) {
    const Window* window = WindowOfDc(hdc);
    // SDL swaps only the window whose context is current.
    if (window == nullptr || window->pixelFormat == 0 || SDL_GL_GetCurrentWindow() != window->sdl) {
        return FALSE;
    }
    SDL_GL_SwapWindow(window->sdl);
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC hdc) {
    const Window* window = WindowOfDc(hdc);
    if (window == nullptr || window->pixelFormat == 0) {
        return NULL;
    }
    // SDL makes the new context current; only wglMakeCurrent may do that.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    const SDL_GLContext previous = SDL_GL_GetCurrentContext();
    const SDL_GLContext sdl = SDL_GL_CreateContext(window->sdl);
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
    if (context == nullptr || window == nullptr || window->pixelFormat != context->pixelFormat ||
        SDL_GL_MakeCurrent(window->sdl, context->sdl) != 0) {
        Release(); // a failed call leaves no context current
        return FALSE;
    }
    current = hglrc;
    currentDc = hdc;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC hglrc) {
    auto* context = Lookup<GlContext>(hglrc, HandleGlContext);
    if (context == nullptr) {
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
