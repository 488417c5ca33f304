// Windows with no display: a surface is its place and client size, kept as
// the program asked. The window manager never moves or sizes one on its
// own; a test does, through null.h, and the core sends what Windows sends.
// The program's placement is kept as given (CW_USEDEFAULT puts it at the
// screen's corner).
// Refuses nothing: the core checks the calls (window_state.cpp).
#include <cstdio>

#include "compat/null/objects.h"

using namespace compat;

namespace compat {

Surface* CreateSurface(const Window*, LPCSTR, int* x, int* y, int width, int height) {
    if (*x == CW_USEDEFAULT) {
        *x = 0;
        *y = 0;
    }
    return new Surface{POINT{*x, *y}, width, height, 0};
}

void DestroySurface(Surface* surface) {
    delete surface;
}

void ShowSurface(Window*, bool) {}

void MinimizeSurface(Window*) {}

bool RestoreSurface(Window* window, int showCommand) {
    return showCommand != SW_MAXIMIZE && window->minimized;
}

void RaiseSurface(Window*) {}

void FocusSurface(Window*) {}

SurfaceSize MeasureSurface(const Window* window) {
    return SurfaceSize{window->surface->width, window->surface->height};
}

POINT SurfacePosition(const Window* window) {
    return window->surface->position;
}

// As on a desktop: the program's own calls may activate a minimised window,
// and the focus stays until it is moved.
const SideRules sideRules{};

} // namespace compat

namespace compat::null {

Window* WindowNamed(const char* call, HWND handle) {
    Window* window = LookupWindow(handle);
    if (window == nullptr) {
        std::fprintf(stderr, "compat: null::%s: no such window\n", call);
    }
    return window;
}

WindowState StateOf(HWND handle) {
    const Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return WindowState{false, false, false, 0, 0, POINT{0, 0}};
    }
    return WindowState{true,
                       window->visible,
                       window->minimized,
                       window->clientWidth,
                       window->clientHeight,
                       window->surface->position};
}

HWND ActiveWindow() {
    return compat::ActiveWindow();
}

HWND FocusWindow() {
    return compat::FocusWindow();
}

std::vector<HWND> Windows() {
    return AllWindows();
}

void Minimize(HWND handle) {
    if (Window* window = WindowNamed("Minimize", handle)) {
        WindowMinimized(window);
    }
}

void Restore(HWND handle) {
    if (Window* window = WindowNamed("Restore", handle)) {
        WindowRestored(window);
    }
}

void Resize(HWND handle, int width, int height) {
    if (Window* window = WindowNamed("Resize", handle)) {
        window->surface->width = width;
        window->surface->height = height;
        WindowResized(window, width, height, false);
    }
}

int SwapCount(HWND handle) {
    const Window* window = LookupWindow(handle);
    return window != nullptr ? window->surface->swaps : 0;
}

HINSTANCE Instance() {
    return ProcessInstance();
}

int LiveObjectCount() {
    return LiveHandleCount(HandleWindow) + LiveHandleCount(HandleDc) +
           LiveHandleCount(HandleGlContext);
}

int ClassCount() {
    return compat::ClassCount();
}

const WNDCLASSA* ClassNamed(const char* name) {
    const WindowClass* windowClass = FindClass(name, ProcessInstance());
    return windowClass != nullptr ? &windowClass->info : nullptr;
}

HGLRC CurrentContext() {
    return CurrentGlContext();
}

HDC CurrentDc() {
    return CurrentGlContext() != NULL ? CurrentGlDc() : NULL;
}

HGDIOBJ StockFont() {
    return compat::StockFont();
}

int LiveFontCount() {
    compat::StockFont(); // made on first use; it is a handle of its own
    return LiveHandleCount(HandleFont) - 1;
}

HGDIOBJ FontOf(HDC handle) {
    const auto* dc = Lookup<DeviceContext>(handle, HandleDc);
    return dc != nullptr ? dc->font : NULL;
}

std::string FaceOf(HGDIOBJ handle) {
    const Font* font = Lookup<Font>(handle, HandleFont);
    return font != nullptr && !font->deleted ? font->face : "";
}

} // namespace compat::null
