// The cursor's display counter: shown while it is zero or more.
// Refuses nothing.
#include "compat/sdl/objects.h"

using namespace compat;

namespace compat {

namespace {

int displayCount = 0;

} // namespace

void ApplyCursor() {
    if (VideoStarted()) {
        SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    }
}

} // namespace compat

extern "C" {

int WINAPI ShowCursor(BOOL bShow) {
    displayCount += bShow ? 1 : -1;
    ApplyCursor();
    return displayCount;
}

} // extern "C"
