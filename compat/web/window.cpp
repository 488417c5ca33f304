// Windows as canvases on the page: what window_state.cpp asks of a window's
// surface (side.h). The page's focus is activation; the page hidden is minimised.
// Refuses nothing: the core checks the calls (window_state.cpp).
#include <emscripten.h>

#include <cstdio>

#include "compat/web/web.h"

namespace compat {

// The page keeps the canvases in its element with id "stage".
// clang-format off
EM_JS(void, WebCreateCanvas, (int number, int width, int height), {
    const canvas = document.createElement("canvas");
    canvas.id = "orvexa-window-" + number;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.style.display = "none";
    canvas.tabIndex = 0;
    (document.getElementById("stage") || document.body).appendChild(canvas);
});
EM_JS(void, WebShowCanvas, (int number, int show), {
    const canvas = document.getElementById("orvexa-window-" + number);
    if (canvas) {
        canvas.style.display = show ? "block" : "none";
    }
});
EM_JS(void, WebFocusCanvas, (int number), {
    const canvas = document.getElementById("orvexa-window-" + number);
    if (canvas) {
        canvas.focus({preventScroll : true});
    }
});
EM_JS(void, WebRemoveCanvas, (int number), {
    const canvas = document.getElementById("orvexa-window-" + number);
    if (canvas) {
        canvas.remove();
    }
});
EM_JS(void, WebSetTitle, (const char* title), { document.title = UTF8ToString(title); });
// clang-format on

namespace {

int lastCanvas = 0;

} // namespace

const char* CanvasSelector(const Window* window, char (&buffer)[40]) {
    snprintf(buffer, sizeof buffer, "#orvexa-window-%d", window->surface->canvas);
    return buffer;
}

Surface* CreateSurface(const Window*, LPCSTR title, int*, int*, int width, int height) {
    auto* surface = new Surface{++lastCanvas, width, height};
    WebCreateCanvas(surface->canvas, width, height);
    WebSetTitle(title);
    return surface;
}

void DestroySurface(Surface* surface) {
    WebRemoveCanvas(surface->canvas);
    delete surface;
}

void ShowSurface(Window* window, bool show) {
    WebShowCanvas(window->surface->canvas, show ? 1 : 0);
}

// A page cannot hide itself; a minimised canvas is a hidden one.
void MinimizeSurface(Window* window) {
    WebShowCanvas(window->surface->canvas, 0);
}

// A canvas has no frame to maximise.
bool RestoreSurface(Window* window, int) {
    if (window->minimized) {
        WebShowCanvas(window->surface->canvas, 1);
        return true;
    }
    return false;
}

void RaiseSurface(Window*) {}

void FocusSurface(Window* window) {
    WebFocusCanvas(window->surface->canvas);
}

// A canvas keeps the size it was made with.
SurfaceSize MeasureSurface(const Window* window) {
    return SurfaceSize{window->surface->width, window->surface->height};
}

POINT SurfacePosition(const Window*) {
    return POINT{0, 0};
}

// A canvas has no frame to minimise or maximise: closing it is the only
// system command the page can carry out. The page's focus is activation
// (messages.cpp tells the core), and a minimised (hidden) canvas takes
// neither activation nor the keys.
const SideRules sideRules{false, false, true};

} // namespace compat
