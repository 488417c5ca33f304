// Key strokes as messages, and the default window procedure, the same on
// every side: each side reports its key events through PostKeyMessage.
// Refuses: a null message; DefWindowProcA leaves every message it does not
// know to no one, as its result 0 says.
#include "compat/core/side.h"

using namespace compat;

namespace compat {

namespace {

constexpr LPARAM ExtendedBit = LPARAM{1} << 24;
constexpr LPARAM AltDownBit = LPARAM{1} << 29;
constexpr LPARAM WasDownBit = LPARAM{1} << 30;
constexpr LPARAM ReleasedBit = LPARAM{1} << 31;

} // namespace

// One message per key event, each auto-repeat included. Alt combinations
// and F10 are system keys, unless Ctrl is held too (AltGr), as on Windows.
void PostKeyMessage(HWND window, UINT virtualKey, bool down, bool repeat, bool alt, bool ctrl,
                    bool extended) {
    alt = alt || virtualKey == VK_MENU;
    const bool system = (alt && !ctrl) || virtualKey == VK_F10;
    LPARAM lParam = 1; // repeat count
    if (extended) {
        lParam |= ExtendedBit;
    }
    if (alt && !ctrl) {
        lParam |= AltDownBit;
    }
    if (!down || repeat) {
        lParam |= WasDownBit;
    }
    if (!down) {
        lParam |= ReleasedBit;
    }
    const UINT message =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostToQueue(window, message, virtualKey, lParam);
}

int ControlCharacter(UINT virtualKey) {
    switch (virtualKey) {
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return 0x1B;
    default:
        return 0;
    }
}

} // namespace compat

extern "C" {

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
    if (lpMsg == NULL) {
        Refuse("TranslateMessage", "no message given");
        return FALSE;
    }
    const UINT message = lpMsg->message;
    if (message == WM_KEYUP || message == WM_SYSKEYUP) {
        return TRUE;
    }
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) {
        return FALSE;
    }
    const int character = CharacterTyped(static_cast<UINT>(lpMsg->wParam));
    if (character > 0) {
        // Ahead of later key strokes, as a posted message is on Windows.
        PostToQueueFront(lpMsg->hwnd, message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                         static_cast<WPARAM>(character), lpMsg->lParam);
    }
    return TRUE;
}

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* window = LookupWindow(hWnd);
    if (window == nullptr) {
        return 0;
    }
    switch (Msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindowNow(hWnd);
        return 0;
    case WM_ACTIVATE:
        // An activated window that is not minimised takes the keyboard focus.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            FocusWindowNow(hWnd);
        }
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & AltDownBit) != 0) {
            SendToWindow(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            SendToWindow(hWnd, WM_CLOSE, 0, 0);
        } else {
            SystemCommand(window, wParam);
        }
        return 0;
    default:
        return 0;
    }
}

} // extern "C"
