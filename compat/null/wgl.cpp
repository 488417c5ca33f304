// Rendering contexts with no display: a context belongs to its window and
// draws nowhere; a buffer swap is counted on the window. What gl_context.cpp
// asks of a context (side.h).
// Refuses: making a context current on a window it was not made for.
#include "compat/null/objects.h"

namespace compat {

// Every window takes the one pixel format.
const char* NoPixelFormat(const Window*) {
    return nullptr;
}

SideContext* CreateSideContext(const Window* window) {
    return new SideContext{window->handle};
}

bool MakeSideContextCurrent(const Window* window, const GlContext* context) {
    if (context->side->window != window->handle) {
        Refuse("wglMakeCurrent", "the context was made for another window");
        return false;
    }
    return true;
}

void ReleaseSideContext() {}

void DeleteSideContext(HGLRC, SideContext* side) {
    delete side;
}

bool ContextCurrentOn(const Window*, HDC dc) {
    return CurrentGlDc() == dc;
}

void PresentSurface(const Window* window) {
    window->surface->swaps += 1;
}

} // namespace compat
