// Display modes: a full-screen mode is granted only where the display offers
// it, and the next pop-up window covers the screen in that mode.
// Refuses: any mode where SDL has no display or cannot read its mode, and a
// mode the display does not offer.
#include "compat/sdl/objects.h"

namespace compat {

namespace {

bool switched = false;
SDL_DisplayMode switchedMode;

bool Offers(const SDL_DisplayMode& mode, DWORD width, DWORD height, DWORD bits, DWORD frequency) {
    // A Linux display keeps its depth: a shallower request is drawn in it.
    const DWORD depth = static_cast<DWORD>(SDL_BYTESPERPIXEL(mode.format)) * 8u;
    return static_cast<DWORD>(mode.w) == width && static_cast<DWORD>(mode.h) == height &&
           bits <= depth &&
           (frequency <= 1 || mode.refresh_rate == 0 ||
            static_cast<DWORD>(mode.refresh_rate) == frequency);
}

} // namespace

// Full-screen windows become windows again.
void LeaveDisplayMode() {
    switched = false;
    for (const HWND handle : AllWindows()) {
        SDL_Window* sdl = LookupWindow(handle)->surface->sdl;
        if ((SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN) != 0) {
            SDL_SetWindowFullscreen(sdl, 0);
        }
    }
}

bool SwitchedDisplayMode(SDL_DisplayMode* mode) {
    if (switched) {
        *mode = switchedMode;
    }
    return switched;
}

LONG EnterDisplayMode(const DEVMODEA& request, DWORD dwFlags) {
    if (!StartVideo()) {
        Refuse("ChangeDisplaySettingsA", "%s", VideoProblem());
        return DISP_CHANGE_FAILED;
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        Refuse("ChangeDisplaySettingsA", "SDL cannot read the display's mode: %s", SDL_GetError());
        return DISP_CHANGE_FAILED;
    }
    // Fields the request leaves out keep the desktop's values.
    const DWORD fields = request.dmFields;
    const DWORD width =
        (fields & DM_PELSWIDTH) != 0 ? request.dmPelsWidth : static_cast<DWORD>(desktop.w);
    const DWORD height =
        (fields & DM_PELSHEIGHT) != 0 ? request.dmPelsHeight : static_cast<DWORD>(desktop.h);
    const DWORD bits = (fields & DM_BITSPERPEL) != 0 ? request.dmBitsPerPel : 0;
    const DWORD frequency = (fields & DM_DISPLAYFREQUENCY) != 0 ? request.dmDisplayFrequency : 0;

    const SDL_DisplayMode* chosen = nullptr;
    SDL_DisplayMode mode;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count && chosen == nullptr; ++i) {
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && Offers(mode, width, height, bits, frequency)) {
            chosen = &mode;
        }
    }
    if (chosen == nullptr && Offers(desktop, width, height, bits, frequency)) {
        chosen = &desktop;
    }
    if (chosen == nullptr) {
        Refuse("ChangeDisplaySettingsA", "the display offers no %lu x %lu mode at %lu bits",
               static_cast<unsigned long>(width), static_cast<unsigned long>(height),
               static_cast<unsigned long>(bits));
        return DISP_CHANGE_BADMODE;
    }
    if ((dwFlags & CDS_TEST) == 0) {
        // Whether meant for the session or only while full screen, the mode
        // lasts until it is changed back or the process ends.
        switched = true;
        switchedMode = *chosen;
    }
    return DISP_CHANGE_SUCCESSFUL;
}

} // namespace compat
