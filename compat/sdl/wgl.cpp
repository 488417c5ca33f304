// Rendering contexts and buffer swaps on SDL's GL windows: what
// gl_context.cpp asks of a context.
// Refuses: a context SDL cannot make or the X server refuses, and making
// one current on a window of another pixel format, where SDL cannot, or
// where the X server refuses it.
#include "compat/sdl/glyph_runs.h"
#include "compat/sdl/objects.h"
#include "compat/sdl/x11.h"

namespace compat {

// Every window is made with one GL visual (see CreateSurface), so one pixel
// format fits every window.
struct SideContext {
    SDL_GLContext sdl;
};

SideContext* CreateSideContext(const Window* window) {
    // SDL makes the new context current; only wglMakeCurrent may do that.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    const SDL_GLContext previous = SDL_GL_GetCurrentContext();
    TrapXErrors();
    SDL_GLContext sdl = SDL_GL_CreateContext(window->surface->sdl);
    if (sdl == nullptr) {
        // Before the restore below, which may set an error of its own.
        const char* problem = window->surface->glProblem;
        Refuse("wglCreateContext", "SDL cannot make a GL context: %s%s%s", SDL_GetError(),
               problem[0] != '\0' ? "; " : "", problem);
    }
    SDL_GL_MakeCurrent(previous != nullptr ? previousWindow : nullptr, previous);
    char xError[256];
    if (EndXErrorTrap(xError, sizeof xError) && sdl != nullptr) {
        Refuse("wglCreateContext", "the X server refused the GL context: %s", xError);
        SDL_GL_DeleteContext(sdl);
        sdl = nullptr;
    }
    if (sdl == nullptr) {
        return nullptr;
    }
    return new SideContext{sdl};
}

bool MakeSideContextCurrent(const Window* window, const GlContext* context) {
    if (window->pixelFormat != context->pixelFormat) {
        Refuse("wglMakeCurrent", "the window's pixel format is not the context's");
        return false;
    }
    TrapXErrors();
    const bool made = SDL_GL_MakeCurrent(window->surface->sdl, context->side->sdl) == 0;
    if (!made) {
        Refuse("wglMakeCurrent", "SDL cannot make the context current: %s", SDL_GetError());
    }
    char xError[256];
    if (EndXErrorTrap(xError, sizeof xError) && made) {
        Refuse("wglMakeCurrent", "the X server refused the context: %s", xError);
        SDL_GL_MakeCurrent(nullptr, nullptr);
        return false;
    }
    return made;
}

// SDL also lets go of a context whose window goes away.
void ReleaseSideContext() {
    SDL_GL_MakeCurrent(nullptr, nullptr);
}

void DeleteSideContext(HGLRC handle, SideContext* side) {
    SDL_GL_DeleteContext(side->sdl);
    ForgetGlyphRanges(handle);
    delete side;
}

// SDL swaps only the window whose context is current.
bool ContextCurrentOn(const Window* window, HDC) {
    return SDL_GL_GetCurrentWindow() == window->surface->sdl;
}

void PresentSurface(const Window* window) {
    SDL_GL_SwapWindow(window->surface->sdl);
}

} // namespace compat
