// SDL's events as messages for the thread's queue, and the default window
// procedure.
#include "compat/objects.h"
#include "compat/refuse.h"

namespace {

constexpr LPARAM ExtendedBit = LPARAM{1} << 24;
constexpr LPARAM AltDownBit = LPARAM{1} << 29;
constexpr LPARAM WasDownBit = LPARAM{1} << 30;
constexpr LPARAM ReleasedBit = LPARAM{1} << 31;

// One message per SDL key event, each auto-repeat included. Alt combinations
// and F10 are system keys, unless Ctrl is held too (AltGr), as on Windows.
void TranslateKey(const SDL_KeyboardEvent& key) {
    const Window* window = WindowFromSdl(key.windowID);
    if (window == nullptr) {
        window = LookupWindow(FocusWindow());
    }
    const UINT virtualKey =
        VirtualKeyFor(key.keysym.scancode, key.keysym.sym, static_cast<Uint16>(key.keysym.mod));
    if (window == nullptr || virtualKey == 0) {
        return;
    }
    const bool down = key.type == SDL_KEYDOWN;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || virtualKey == VK_MENU;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool system = (alt && !ctrl) || virtualKey == VK_F10;

    LPARAM lParam = 1; // repeat count
    if (IsExtendedKey(key.keysym.scancode)) {
        lParam |= ExtendedBit;
    }
    if (alt && !ctrl) {
        lParam |= AltDownBit;
    }
    if (!down || key.repeat != 0) {
        lParam |= WasDownBit;
    }
    if (!down) {
        lParam |= ReleasedBit;
    }
    const UINT message =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostToQueue(window->handle, message, virtualKey, lParam);
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    Window* window = WindowFromSdl(event.windowID);
    if (window == nullptr) {
        return;
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        WindowMinimized(window);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        WindowRestored(window);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        WindowResized(window, event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        WindowActivated(window, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (FocusWindow() == window->handle) {
            WindowFocused(nullptr);
        }
        WindowActivated(window, false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // The close box is a system command; its default becomes WM_CLOSE.
        PostToQueue(window->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    default:
        break;
    }
}

} // namespace

// Window-state changes are sent at once, as Windows sends them; key strokes
// and the close command wait in the queue.
void PumpEvents() {
    if (!VideoStarted()) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_QUIT: // a signal asked the process to end
            for (const HWND handle : AllWindows()) {
                PostToQueue(handle, WM_CLOSE, 0, 0);
            }
            break;
        default:
            break;
        }
    }
}

void StampMessage(MSG* msg) {
    if (VideoStarted()) {
        msg->time = SDL_GetTicks();
        int x = 0;
        int y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        msg->pt = POINT{x, y};
    }
}

// The loop here may spin: a desktop program's idle loop is its own affair.
void NothingToPeek() {}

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
    const SDL_Keymod modifiers = VideoStarted() ? SDL_GetModState() : KMOD_NONE;
    const int character =
        CharacterFor(static_cast<UINT>(lpMsg->wParam), (modifiers & KMOD_SHIFT) != 0,
                     (modifiers & KMOD_CAPS) != 0, (modifiers & KMOD_CTRL) != 0);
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
        DestroyWindow(hWnd);
        return 0;
    case WM_ACTIVATE:
        // An activated window that is not minimised takes the keyboard focus.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            SetFocus(hWnd);
        }
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & AltDownBit) != 0) {
            SendToWindow(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendToWindow(hWnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            SDL_MinimizeWindow(window->sdl);
            WindowMinimized(window);
            break;
        case SC_RESTORE:
            SDL_RestoreWindow(window->sdl);
            WindowRestored(window);
            break;
        case SC_MAXIMIZE:
            SDL_MaximizeWindow(window->sdl);
            break;
        default: // no menus, and the screen saver is the desktop's
            break;
        }
        return 0;
    default:
        return 0;
    }
}

} // extern "C"
