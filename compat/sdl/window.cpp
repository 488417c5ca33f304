// Windows on SDL windows: what window_state.cpp asks of a window's surface,
// and the size changes SDL reports.
// Refuses: a window where SDL has no display or cannot make one.
#include <cstdio>
#include <cstdlib>

#include "compat/sdl/objects.h"
#include "compat/sdl/x11.h"

namespace compat {

namespace {

// A full-screen window's size follows its display mode even before SDL has
// switched to it.
void ClientSize(const Window* window, int* width, int* height) {
    SDL_Window* sdl = window->surface->sdl;
    SDL_DisplayMode mode;
    if ((SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN &&
        SDL_GetWindowDisplayMode(sdl, &mode) == 0) {
        *width = mode.w;
        *height = mode.h;
        return;
    }
    SDL_GetWindowSize(sdl, width, height);
}

Uint32 SdlFlagsFor(DWORD style) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if ((style & WS_THICKFRAME) != 0) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if ((style & WS_CAPTION) != WS_CAPTION) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    return flags;
}

// SDL picks the window's GL visual when it creates the window, so what every
// pixel format offers has to be asked for now.
void RequestGlVisual() {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
}

} // namespace

Window* WindowFromSdl(uint32_t sdlId) {
    for (Window* window : WindowList()) {
        if (window->surface->sdlId == sdlId) {
            return window;
        }
    }
    return nullptr;
}

bool SurfaceMaximized(const Window* window) {
    return (SDL_GetWindowFlags(window->surface->sdl) & SDL_WINDOW_MAXIMIZED) != 0;
}

Surface* CreateSurface(const Window* window, LPCSTR title, int* x, int* y, int width, int height) {
    if (!StartVideo()) {
        Refuse("CreateWindowExA", "%s", VideoProblem());
        return nullptr;
    }
    if (*x == CW_USEDEFAULT) {
        *x = static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
        *y = static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
    }
    RequestGlVisual();
    const Uint32 flags = SdlFlagsFor(window->style);
    TrapXErrors();
    SDL_Window* sdl = SDL_CreateWindow(title, *x, *y, width, height, flags);
    char noGl[256] = "";
    if (sdl == nullptr) {
        // Windows makes the window on a display without GL (no GLX, no visual
        // that a pixel format needs) all the same; no pixel format fits it.
        snprintf(noGl, sizeof noGl, "%s", SDL_GetError());
        sdl = SDL_CreateWindow(title, *x, *y, width, height, flags & ~SDL_WINDOW_OPENGL);
    }
    if (sdl != nullptr) {
        WatchXWindow(sdl); // before the trap's end, which syncs on its display
    }
    // SDL loads the GL library for each GL window and unloads it with the
    // last; each load makes a test window and leaves its colormap in the
    // X server. Held from the first window on, it is loaded once.
    static bool glHeld = false;
    if (!glHeld && sdl != nullptr && noGl[0] == '\0') {
        glHeld = SDL_GL_LoadLibrary(nullptr) == 0;
        if (glHeld) {
            atexit(SDL_GL_UnloadLibrary); // before SDL_Quit, registered earlier
        }
    }
    char xError[256];
    const bool xFailed = EndXErrorTrap(xError, sizeof xError);
    if (sdl == nullptr) {
        Refuse("CreateWindowExA", "SDL cannot make the window: %s", SDL_GetError());
        return nullptr;
    }
    // A pop-up window over a switched display mode covers the screen in it.
    SDL_DisplayMode mode;
    if ((window->style & WS_POPUP) != 0 && SwitchedDisplayMode(&mode)) {
        SDL_SetWindowDisplayMode(sdl, &mode);
        SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN);
    }
    auto* surface = new Surface{sdl, SDL_GetWindowID(sdl), noGl[0] == '\0', ""};
    snprintf(surface->glProblem, sizeof surface->glProblem, "%s",
             noGl[0] != '\0' ? noGl : (xFailed ? xError : ""));
    return surface;
}

void DestroySurface(Surface* surface) {
    DestroyXWindow(surface->sdl);
    delete surface;
}

const char* NoPixelFormat(const Window* window) {
    return window->surface->gl ? nullptr : window->surface->glProblem;
}

void ShowSurface(Window* window, bool show) {
    if (show) {
        SDL_ShowWindow(window->surface->sdl);
    } else {
        SDL_HideWindow(window->surface->sdl);
    }
}

void MinimizeSurface(Window* window) {
    SDL_MinimizeWindow(window->surface->sdl);
}

bool RestoreSurface(Window* window, int showCommand) {
    if (showCommand == SW_MAXIMIZE) {
        SDL_MaximizeWindow(window->surface->sdl);
        return false;
    }
    // SW_RESTORE (and SC_RESTORE) brings a maximised window back too.
    if (window->minimized || (showCommand == SW_RESTORE && SurfaceMaximized(window))) {
        SDL_RestoreWindow(window->surface->sdl);
    }
    return window->minimized;
}

// Raising asks the window manager for the keyboard too. Taking it outright
// would leave no window with it once this one goes.
void RaiseSurface(Window* window) {
    SDL_RaiseWindow(window->surface->sdl);
}

void FocusSurface(Window*) {}

SurfaceSize MeasureSurface(const Window* window) {
    SurfaceSize size{0, 0};
    ClientSize(window, &size.width, &size.height);
    return size;
}

POINT SurfacePosition(const Window* window) {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window->surface->sdl, &x, &y);
    return POINT{x, y};
}

// The window manager's focus is activation; the program's own calls may
// activate a minimised window, and the focus stays until it is moved.
const SideRules sideRules{};

} // namespace compat
