// ChangeDisplaySettingsA's checks of a request, the same on every side; the
// side switches the mode (side.h).
// Refuses: flags beyond CDS_UPDATEREGISTRY, CDS_TEST and CDS_FULLSCREEN, and
// a DEVMODEA of a size no Windows has.
#include <cstddef>

#include "compat/core/side.h"

using namespace compat;

namespace compat {

namespace {

// The oldest DEVMODEA ends after dmDisplayFrequency; newer ones are longer.
constexpr WORD SmallestDevMode = offsetof(DEVMODEA, dmICMMethod);

} // namespace

} // namespace compat

extern "C" {

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* lpDevMode, DWORD dwFlags) {
    if (lpDevMode == NULL) {
        LeaveDisplayMode();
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
    return EnterDisplayMode(*lpDevMode, dwFlags);
}

} // extern "C"
