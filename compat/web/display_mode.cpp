// Display modes through the Fullscreen API: a full-screen mode puts the
// page's stage (where the windows' canvases are) in full screen, each
// canvas scaled to fill it. The browser refuses a request that no user
// gesture started, and then the program asks its own question.
#include <emscripten.h>

#include <cstddef>

#include "compat/web/web.h"

// clang-format off
EM_ASYNC_JS(int, WebEnterFullscreen, (), {
    const stage = document.getElementById("stage") || document.documentElement;
    if (!document.fullscreenEnabled || !stage.requestFullscreen) {
        return 0;
    }
    try {
        await stage.requestFullscreen({navigationUI : "hide"});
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

// The oldest DEVMODEA ends after dmDisplayFrequency; newer ones are longer.
constexpr WORD SmallestDevMode = offsetof(DEVMODEA, dmICMMethod);

int pointerCount = 0;

} // namespace

extern "C" {

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* lpDevMode, DWORD dwFlags) {
    if (lpDevMode == NULL) {
        WebLeaveFullscreen();
        return DISP_CHANGE_SUCCESSFUL;
    }
    if ((dwFlags & ~static_cast<DWORD>(CDS_UPDATEREGISTRY | CDS_TEST | CDS_FULLSCREEN)) != 0) {
        Refuse("ChangeDisplaySettingsA", "unknown flags 0x%lx",
               static_cast<unsigned long>(dwFlags));
        return DISP_CHANGE_BADFLAGS;
    }
    if (lpDevMode->dmSize < SmallestDevMode || lpDevMode->dmSize > sizeof(DEVMODEA)) {
        Refuse("ChangeDisplaySettingsA", "a mode of %u bytes", lpDevMode->dmSize);
        return DISP_CHANGE_BADMODE;
    }
    // The page's full screen scales any size to the screen; a browser
    // draws in 32 bits, which holds any shallower depth.
    const DWORD fields = lpDevMode->dmFields;
    if (((fields & DM_PELSWIDTH) != 0 && lpDevMode->dmPelsWidth == 0) ||
        ((fields & DM_PELSHEIGHT) != 0 && lpDevMode->dmPelsHeight == 0) ||
        ((fields & DM_BITSPERPEL) != 0 && lpDevMode->dmBitsPerPel > 32)) {
        Refuse("ChangeDisplaySettingsA", "the page offers no %lu x %lu mode at %lu bits",
               static_cast<unsigned long>(lpDevMode->dmPelsWidth),
               static_cast<unsigned long>(lpDevMode->dmPelsHeight),
               static_cast<unsigned long>(lpDevMode->dmBitsPerPel));
        return DISP_CHANGE_BADMODE;
    }
    const bool offered = (dwFlags & CDS_TEST) != 0 ? WebFullscreenOffered() : WebEnterFullscreen();
    if (!offered) {
        Refuse("ChangeDisplaySettingsA", "the browser does not let the page fill the screen");
        return DISP_CHANGE_FAILED;
    }
    return DISP_CHANGE_SUCCESSFUL;
}

int WINAPI ShowCursor(BOOL bShow) {
    pointerCount += bShow ? 1 : -1;
    WebShowPointer(pointerCount >= 0 ? 1 : 0);
    return pointerCount;
}

} // extern "C"
