// The keyboard, the pointer and the queue with no display: keys are held
// and pressed by a test, the queue holds what it posts, and each empty look
// calls its hook. PumpEvents has no events to read. Only the control
// characters are typed (TranslateMessage): a test posts any other WM_CHAR
// itself.
// Refuses nothing.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "compat/null/objects.h"

using namespace compat;

namespace compat {

void PumpEvents() {}

void StampMessage(MSG* msg) {
    msg->time = ++null::Null().clock;
    msg->pt = POINT{0, 0};
}

void NothingToPeek() {
    null::Null().emptyLooks += 1;
    if (null::Null().emptyLooks > compat::null::EmptyLookLimit) {
        std::fprintf(stderr,
                     "compat: PeekMessageA: the queue was empty %d times: a loop that "
                     "does not end\n",
                     compat::null::EmptyLookLimit);
        std::abort();
    }
    if (null::Null().queueHook) {
        null::Null().queueHook(null::Null().emptyLooks);
    }
}

int CharacterTyped(UINT virtualKey) {
    return ControlCharacter(virtualKey);
}

} // namespace compat

extern "C" {

SHORT WINAPI GetKeyState(int nVirtKey) {
    const unsigned down = null::Null().held.count(nVirtKey) != 0 ? 0x8000u : 0u;
    const unsigned on = null::Null().toggled.count(nVirtKey) != 0 ? 1u : 0u;
    return static_cast<SHORT>(down | on);
}

int WINAPI ShowCursor(BOOL bShow) {
    null::Null().cursorCount += bShow ? 1 : -1;
    return null::Null().cursorCount;
}

} // extern "C"

namespace compat::null {

bool KeyHeld(int virtualKey) {
    return Null().held.count(virtualKey) != 0;
}

void HoldKey(int virtualKey, bool down) {
    if (down) {
        Null().held.insert(virtualKey);
    } else {
        Null().held.erase(virtualKey);
    }
}

void ToggleKey(int virtualKey, bool on) {
    if (on) {
        Null().toggled.insert(virtualKey);
    } else {
        Null().toggled.erase(virtualKey);
    }
}

void PressKey(HWND window, UINT virtualKey, bool down, bool repeat, bool extended) {
    if (WindowNamed("PressKey", window) == nullptr) {
        return;
    }
    PostKeyMessage(window, virtualKey, down, repeat, KeyHeld(VK_MENU), KeyHeld(VK_CONTROL),
                   extended);
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == NULL || WindowNamed("Post", window) != nullptr) {
        PostToQueue(window, message, wParam, lParam);
    }
}

void OnQueueEmpty(std::function<void(int)> hook) {
    Null().queueHook = std::move(hook);
}

int CursorCount() {
    return Null().cursorCount;
}

} // namespace compat::null
