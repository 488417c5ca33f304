// The keys of a message box as Windows' boxes take them, for every side that
// reads a box's keys itself (the SDL side's own box and its terminal, the
// page's dialog, the null side's typed keys).
// Refuses nothing: a key it does not know does nothing, as in the box.
#include "compat/core/windowing.h"

namespace compat {

BoxFocus FocusOnOpening(const BoxRequest& request) {
    return BoxFocus{request.set, request.defaultButton};
}

int PressBoxKey(BoxFocus* box, UINT virtualKey, bool shift) {
    const Buttons& set = *box->set;
    int step = 0;
    switch (virtualKey) {
    case VK_RETURN:
    case VK_SPACE:
        return box->focused;
    case VK_ESCAPE:
        return set.escape;
    case VK_TAB:
        step = shift ? -1 : 1;
        break;
    case VK_LEFT:
    case VK_UP:
        step = -1;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        step = 1;
        break;
    default:
        for (int i = 0; i < set.count; ++i) {
            if (set.buttons[i].key != 0 && static_cast<UINT>(set.buttons[i].key) == virtualKey) {
                return i;
            }
        }
        return -1;
    }
    box->focused = (box->focused + step + set.count) % set.count;
    return -1;
}

} // namespace compat
