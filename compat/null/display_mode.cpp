// Display modes from a table: a request is granted only where the table
// offers a mode with every field it names (width, height, depth,
// frequency); CDS_TEST only asks. The desktop's own mode is the table's
// first (side.h; display_settings.cpp checks the request first).
// Refuses: a mode the table does not offer.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "compat/null/objects.h"

using namespace compat;

namespace compat {

namespace {

bool Fits(const compat::null::DisplayMode& mode, const DEVMODEA& request) {
    const DWORD fields = request.dmFields;
    return ((fields & DM_PELSWIDTH) == 0 || request.dmPelsWidth == mode.width) &&
           ((fields & DM_PELSHEIGHT) == 0 || request.dmPelsHeight == mode.height) &&
           ((fields & DM_BITSPERPEL) == 0 || request.dmBitsPerPel == mode.bits) &&
           ((fields & DM_DISPLAYFREQUENCY) == 0 || request.dmDisplayFrequency <= 1 ||
            request.dmDisplayFrequency == mode.frequency);
}

} // namespace

void LeaveDisplayMode() {
    null::Null().switched = false;
    null::Null().current = null::Null().offered.front();
}

LONG EnterDisplayMode(const DEVMODEA& request, DWORD dwFlags) {
    for (const compat::null::DisplayMode& mode : null::Null().offered) {
        if (Fits(mode, request)) {
            if ((dwFlags & CDS_TEST) == 0) {
                null::Null().switched = true;
                null::Null().current = mode;
            }
            return DISP_CHANGE_SUCCESSFUL;
        }
    }
    Refuse("ChangeDisplaySettingsA", "the display offers no %lu x %lu mode at %lu bits",
           static_cast<unsigned long>(request.dmPelsWidth),
           static_cast<unsigned long>(request.dmPelsHeight),
           static_cast<unsigned long>(request.dmBitsPerPel));
    return DISP_CHANGE_BADMODE;
}

} // namespace compat

namespace compat::null {

void OfferDisplayModes(std::vector<DisplayMode> modes) {
    if (modes.empty()) {
        std::fprintf(stderr, "compat: null::OfferDisplayModes: a display has a mode\n");
        std::abort();
    }
    Null().offered = std::move(modes);
    if (!Null().switched) {
        Null().current = Null().offered.front();
    }
}

DisplayMode CurrentDisplayMode() {
    return Null().current;
}

bool DisplayModeSwitched() {
    return Null().switched;
}

} // namespace compat::null
