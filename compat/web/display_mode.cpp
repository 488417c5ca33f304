// Display modes through the Fullscreen API: a full-screen mode puts the
// page's screen (the stage, where the windows' canvases are, with whatever
// the page shows beside it) in full screen, the canvas scaled to fill the
// stage. The browser refuses a request that no user gesture started, and
// then the program asks its own question.
// Refuses: a size of 0 or a depth beyond 32 bits, and full screen where the
// browser does not grant it.
#include <emscripten.h>

#include "compat/web/web.h"

using namespace compat;

namespace compat {

// clang-format off
EM_ASYNC_JS(int, WebEnterFullscreen, (), {
    const screen = document.getElementById("screen") || document.getElementById("stage") ||
                   document.documentElement;
    if (!document.fullscreenEnabled || !screen.requestFullscreen) {
        return 0;
    }
    try {
        await screen.requestFullscreen({navigationUI : "hide"});
        return 1;
    } catch (refused) {
        return 0;
    }
});
EM_ASYNC_JS(void, WebLeaveFullscreen, (), {
    if (document.fullscreenElement) {
        try {
            await document.exitFullscreen();
        } catch (ignored) {
        }
    }
});
EM_JS(int, WebFullscreenOffered, (), { return document.fullscreenEnabled ? 1 : 0; });
EM_JS(void, WebShowPointer, (int show), {
    const stage = document.getElementById("stage") || document.body;
    stage.style.cursor = show ? "" : "none";
});
// clang-format on

namespace {

int pointerCount = 0;

} // namespace

void LeaveDisplayMode() {
    WebLeaveFullscreen();
}

LONG EnterDisplayMode(const DEVMODEA& request, DWORD dwFlags) {
    // The page's full screen scales any size to the screen; a browser
    // draws in 32 bits, which holds any shallower depth.
    const DWORD fields = request.dmFields;
    if (((fields & DM_PELSWIDTH) != 0 && request.dmPelsWidth == 0) ||
        ((fields & DM_PELSHEIGHT) != 0 && request.dmPelsHeight == 0) ||
        ((fields & DM_BITSPERPEL) != 0 && request.dmBitsPerPel > 32)) {
        Refuse("ChangeDisplaySettingsA", "the page offers no %lu x %lu mode at %lu bits",
               static_cast<unsigned long>(request.dmPelsWidth),
               static_cast<unsigned long>(request.dmPelsHeight),
               static_cast<unsigned long>(request.dmBitsPerPel));
        return DISP_CHANGE_BADMODE;
    }
    const bool offered = (dwFlags & CDS_TEST) != 0 ? WebFullscreenOffered() : WebEnterFullscreen();
    if (!offered) {
        Refuse("ChangeDisplaySettingsA", "the browser does not let the page fill the screen");
        return DISP_CHANGE_FAILED;
    }
    return DISP_CHANGE_SUCCESSFUL;
}

} // namespace compat

extern "C" {

int WINAPI ShowCursor(BOOL bShow) {
    pointerCount += bShow ? 1 : -1;
    WebShowPointer(pointerCount >= 0 ? 1 : 0);
    return pointerCount;
}

} // extern "C"
