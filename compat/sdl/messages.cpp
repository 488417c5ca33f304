// SDL's events as messages for the thread's queue.
// Refuses nothing.
#include "compat/sdl/objects.h"
#include "compat/sdl/x11.h"

namespace compat {

namespace {

// One message per SDL key event, each auto-repeat included.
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
    PostKeyMessage(window->handle, virtualKey, key.type == SDL_KEYDOWN, key.repeat != 0,
                   (key.keysym.mod & KMOD_ALT) != 0, (key.keysym.mod & KMOD_CTRL) != 0,
                   IsExtendedKey(key.keysym.scancode));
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
        WindowResized(window, event.data1, event.data2, SurfaceMaximized(window));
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
        case SDL_SYSWMEVENT:
            ReadSysWmEvent(event);
            break;
        default:
            break;
        }
    }
    // A window another client destroyed is closed, as by its close box:
    // Windows would leave the program running with no window at all.
    while (const uint32_t gone = TakeGoneXWindow()) {
        if (const Window* window = WindowFromSdl(gone)) {
            PostToQueue(window->handle, WM_CLOSE, 0, 0);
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

int CharacterTyped(UINT virtualKey) {
    const SDL_Keymod modifiers = VideoStarted() ? SDL_GetModState() : KMOD_NONE;
    return CharacterFor(virtualKey, (modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CAPS) != 0,
                        (modifiers & KMOD_CTRL) != 0);
}

} // namespace compat
