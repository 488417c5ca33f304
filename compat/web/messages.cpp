// The page's events as messages for the thread's queue, and the loop's turns
// given back to the browser.
// Refuses nothing.
#include <emscripten.h>

#include "compat/web/web.h"

namespace compat {

// Every turn of the program's loop that draws nothing, and every frame,
// gives the browser its turn: the program's loop stays as it is written,
// suspended and resumed around it (Asyncify).
// clang-format off
EM_ASYNC_JS(void, WebWaitForFrame, (), {
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
});
EM_ASYNC_JS(void, WebSleep, (int milliseconds),
            { await new Promise((resolve) => setTimeout(resolve, milliseconds)); });
// clang-format on
// An in-page dialog takes its own keys; the program sees none of them.
// clang-format off
EM_JS(int, WebPageFocused, (), { return document.hasFocus() ? 1 : 0; });
EM_JS(int, WebDialogOpen, (), { return document.querySelector(".orvexa-dialog") ? 1 : 0; });
// clang-format on

namespace {

bool framePresented = false;

// The latest state the page reported, delivered at the next PeekMessageA.
bool hiddenNow = false;
bool hiddenDelivered = false;
bool focusedNow = true;
bool focusedDelivered = true;

// The character each key typed last, for TranslateMessage.
int typed[256];

// The character a key-down types, as WM_CHAR carries it; 0 for none.
int CharacterOf(const EmscriptenKeyboardEvent& key, UINT virtualKey) {
    if (key.ctrlKey && virtualKey >= 'A' && virtualKey <= 'Z') {
        return static_cast<int>(virtualKey - 'A' + 1);
    }
    const int control = ControlCharacter(virtualKey);
    if (control != 0) {
        return control;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(key.key);
    if (key.ctrlKey || text[0] == 0) {
        return 0;
    }
    // One character only; ANSI text is Latin-1 here.
    if (text[1] == 0 && text[0] < 0x80) {
        return text[0];
    }
    if ((text[0] & 0xE0) == 0xC0 && text[2] == 0) {
        const int code = ((text[0] & 0x1F) << 6) | (text[1] & 0x3F);
        return code < 0x100 ? code : 0;
    }
    return 0;
}

// Browser shortcuts stay the browser's: reloading, full screen, its tools,
// and Ctrl with a letter or a digit.
bool BrowserKeeps(const EmscriptenKeyboardEvent& key, UINT virtualKey) {
    if (virtualKey == VK_F5 || virtualKey == VK_F11 || virtualKey == VK_F12) {
        return true;
    }
    const bool character =
        (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9');
    return key.ctrlKey && character;
}

// The page's keys while it is hidden go where they went before: a window
// minimised by the page's hiding still takes what the page is given.
HWND keysWhileHidden = NULL;

// One message per key event, each auto-repeat included.
EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* key, void*) {
    if (WebDialogOpen()) {
        return EM_FALSE;
    }
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    const UINT virtualKey = VirtualKeyFor(*key);
    if (virtualKey == 0) {
        return EM_FALSE;
    }
    NoteModifiers(*key, virtualKey, down);
    // Cmd (Meta) with a key is the browser's and the system's, as the Windows
    // key's combinations are the shell's: the page neither takes the key nor
    // sends it on. Meta alone goes on as the Windows key.
    if (key->metaKey && down && virtualKey != VK_LWIN && virtualKey != VK_RWIN) {
        return EM_FALSE;
    }
    const Window* window = LookupWindow(FocusWindow());
    if (window == nullptr && hiddenDelivered) {
        window = LookupWindow(keysWhileHidden);
    }
    if (window == nullptr) {
        return EM_FALSE;
    }
    if (down && virtualKey < 256) {
        typed[virtualKey] = CharacterOf(*key, virtualKey);
    }
    PostKeyMessage(window->handle, virtualKey, down, key->repeat != 0, key->altKey != 0,
                   key->ctrlKey != 0, IsExtendedKey(*key));
    return BrowserKeeps(*key, virtualKey) ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent*, void*) {
    focusedNow = eventType == EMSCRIPTEN_EVENT_FOCUS;
    if (!focusedNow) {
        ForgetModifiers(); // keys let go elsewhere are never reported here
    }
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    hiddenNow = event->hidden != 0;
    return EM_FALSE;
}

void Listen() {
    static bool listening = false;
    if (listening) {
        return;
    }
    listening = true;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnKey);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
        hiddenNow = hiddenDelivered = visibility.hidden != 0;
    }
    focusedNow = focusedDelivered = WebPageFocused() != 0;
}

} // namespace

// Window-state changes are sent at once, as Windows sends them; key strokes
// wait in the queue.
void PumpEvents() {
    Listen();
    if (hiddenNow != hiddenDelivered) {
        if (hiddenNow) {
            keysWhileHidden = FocusWindow();
        }
        hiddenDelivered = hiddenNow;
        SideHiddenChanged(hiddenNow);
    }
    if (focusedNow != focusedDelivered) {
        focusedDelivered = focusedNow;
        SideFocusChanged(focusedNow);
    }
}

void StampMessage(MSG* msg) {
    msg->time = static_cast<DWORD>(emscripten_get_now());
}

// A loop that finds nothing to do and has drawn no frame since last time
// lets the browser run, or the page would hang.
void NothingToPeek() {
    if (!framePresented) {
        YieldBriefly();
    }
    framePresented = false;
}

void FramePresented() {
    KeysTaken();
    WaitForNextFrame();
    framePresented = true;
}

void WaitForNextFrame() {
    WebWaitForFrame();
}

void YieldBriefly() {
    WebSleep(hiddenNow ? 100 : 4);
}

int CharacterTyped(UINT virtualKey) {
    return virtualKey < 256 ? typed[virtualKey] : 0;
}

} // namespace compat
