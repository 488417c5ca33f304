// The core's one reset (state.h).
// Refuses nothing: it only resets.
#include "compat/core/state.h"

namespace compat {

void ResetCore() {
    DeleteEveryGlContext();
    for (const HWND window : AllWindows()) {
        DestroyWindowNow(window);
    }
    CoreState& state = Core();
    state.queue.clear();
    state.quitPosted = false;
    state.quitCode = 0;
    // A class whose window outlived its destruction stays with it.
    state.classes.remove_if(
        [](const WindowClass& windowClass) { return windowClass.windows == 0; });
    state.sideHidden = false;
    state.sideFocused = true;
}

} // namespace compat
