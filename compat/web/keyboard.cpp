// The DOM's keys as Windows virtual keys, and the key state as the latest key
// event reported it, with Ctrl latched by a tap alone, and Ctrl and Shift kept
// for a key that came with them until a frame takes that key.
// Refuses nothing: a key with no virtual key maps to 0, which messages.cpp
// does not report.
#include <cstring>

#include "compat/web/web.h"

using namespace compat;

namespace compat {

namespace {

struct KeyName {
    const char* code; // KeyboardEvent.code: the key's place, whatever the layout
    BYTE virtualKey;
    bool extended; // the keys Windows marks as extended in lParam
};

const KeyName fixedKeys[] = {
    {"Enter", VK_RETURN, false},
    {"Escape", VK_ESCAPE, false},
    {"Backspace", VK_BACK, false},
    {"Tab", VK_TAB, false},
    {"Space", VK_SPACE, false},
    {"CapsLock", VK_CAPITAL, false},
    {"F1", VK_F1, false},
    {"F2", VK_F2, false},
    {"F3", VK_F3, false},
    {"F4", VK_F4, false},
    {"F5", VK_F5, false},
    {"F6", VK_F6, false},
    {"F7", VK_F7, false},
    {"F8", VK_F8, false},
    {"F9", VK_F9, false},
    {"F10", VK_F10, false},
    {"F11", VK_F11, false},
    {"F12", VK_F12, false},
    {"PrintScreen", VK_SNAPSHOT, true},
    {"ScrollLock", VK_SCROLL, false},
    {"Pause", VK_PAUSE, false},
    {"Insert", VK_INSERT, true},
    {"Home", VK_HOME, true},
    {"PageUp", VK_PRIOR, true},
    {"Delete", VK_DELETE, true},
    {"End", VK_END, true},
    {"PageDown", VK_NEXT, true},
    {"ArrowRight", VK_RIGHT, true},
    {"ArrowLeft", VK_LEFT, true},
    {"ArrowDown", VK_DOWN, true},
    {"ArrowUp", VK_UP, true},
    {"NumLock", VK_NUMLOCK, true},
    {"NumpadDivide", VK_DIVIDE, true},
    {"NumpadMultiply", VK_MULTIPLY, false},
    {"NumpadSubtract", VK_SUBTRACT, false},
    {"NumpadAdd", VK_ADD, false},
    {"NumpadEnter", VK_RETURN, true},
    {"ControlLeft", VK_CONTROL, false},
    {"ShiftLeft", VK_SHIFT, false},
    {"AltLeft", VK_MENU, false},
    {"MetaLeft", VK_LWIN, true},
    {"ControlRight", VK_CONTROL, true},
    {"ShiftRight", VK_SHIFT, false},
    {"AltRight", VK_MENU, true},
    {"MetaRight", VK_RWIN, true},
    {"ContextMenu", VK_APPS, true},
};

// The keypad's digits and point: numbers where the browser says the key
// typed one (Num Lock on), otherwise the moving keys printed beneath them.
struct KeypadKey {
    const char* code;
    BYTE number;
    BYTE moving;
};
const KeypadKey keypadKeys[] = {
    {"Numpad0", VK_NUMPAD0, VK_INSERT},       {"Numpad1", VK_NUMPAD1, VK_END},
    {"Numpad2", VK_NUMPAD2, VK_DOWN},         {"Numpad3", VK_NUMPAD3, VK_NEXT},
    {"Numpad4", VK_NUMPAD4, VK_LEFT},         {"Numpad5", VK_NUMPAD5, VK_CLEAR},
    {"Numpad6", VK_NUMPAD6, VK_RIGHT},        {"Numpad7", VK_NUMPAD7, VK_HOME},
    {"Numpad8", VK_NUMPAD8, VK_UP},           {"Numpad9", VK_NUMPAD9, VK_PRIOR},
    {"NumpadDecimal", VK_DECIMAL, VK_DELETE},
};

// Punctuation keys: by the character they type where the layout has it,
// else by their place on a US keyboard.
struct Punctuation {
    const char* code;
    char plain;
    char shifted;
    BYTE virtualKey;
};
const Punctuation punctuation[] = {
    {"Semicolon", ';', ':', VK_OEM_1},   {"Equal", '=', '+', VK_OEM_PLUS},
    {"Comma", ',', '<', VK_OEM_COMMA},   {"Minus", '-', '_', VK_OEM_MINUS},
    {"Period", '.', '>', VK_OEM_PERIOD}, {"Slash", '/', '?', VK_OEM_2},
    {"Backquote", '`', '~', VK_OEM_3},   {"BracketLeft", '[', '{', VK_OEM_4},
    {"Backslash", '\\', '|', VK_OEM_5},  {"BracketRight", ']', '}', VK_OEM_6},
    {"Quote", '\'', '"', VK_OEM_7},      {"IntlBackslash", '<', '>', VK_OEM_102},
};

bool ctrlLeft = false; // held, as the latest key event said
bool ctrlRight = false;
bool shiftDown = false;
bool altDown = false;

// Ctrl tapped alone stays down for the next key, as the page's Ctrl button
// does: a browser takes Ctrl with some keys for itself (Ctrl + Page Down
// switches tabs), and a tap then the key reaches the program.
bool ctrlAlone = false;   // down, and no other key since
bool ctrlLatched = false; // tapped alone: down until the next key is let go
bool latchTaken = false;  // a key went down with the latch
// The program reads Ctrl when a frame takes the key, not when it came: a
// key that came with Ctrl keeps Ctrl down until a frame has taken it, however
// quickly Ctrl was let go. Shift likewise (Shift + Backspace redoes a press).
bool ctrlOwed = false;
bool shiftOwed = false;

// What the page is last told; -1: nothing yet.
int shownHeld = -1;
int shownLatched = -1;

// clang-format off
EM_JS(void, WebCtrlChanged, (int held, int latched), {
    document.dispatchEvent(new CustomEvent("orvexa-ctrl", {detail : {held : !!held, latched : !!latched}}));
});
// clang-format on

bool IsModifier(UINT virtualKey) {
    return virtualKey == VK_CONTROL || virtualKey == VK_SHIFT || virtualKey == VK_MENU ||
           virtualKey == VK_LWIN || virtualKey == VK_RWIN;
}

// The page shows what Ctrl is doing (its Ctrl button): held, or latched.
void ShowCtrl() {
    const int held = ctrlLeft || ctrlRight ? 1 : 0;
    const int latched = ctrlLatched ? 1 : 0;
    if (held != shownHeld || latched != shownLatched) {
        shownHeld = held;
        shownLatched = latched;
        WebCtrlChanged(held, latched);
    }
}

} // namespace

UINT VirtualKeyFor(const EmscriptenKeyboardEvent& key) {
    for (const KeyName& name : fixedKeys) {
        if (strcmp(key.code, name.code) == 0) {
            return name.virtualKey;
        }
    }
    for (const KeypadKey& name : keypadKeys) {
        if (strcmp(key.code, name.code) == 0) {
            const bool number = key.key[0] >= '0' && key.key[0] <= '9' && key.key[1] == 0;
            const bool point = key.key[1] == 0 && (key.key[0] == '.' || key.key[0] == ',');
            return number || point ? name.number : name.moving;
        }
    }
    // Letters follow the layout; the digit row is the digits on every layout.
    const char first = key.key[0];
    if (key.key[1] == 0 && ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) {
        return static_cast<UINT>(first >= 'a' ? first - 'a' + 'A' : first);
    }
    if (strncmp(key.code, "Digit", 5) == 0 && key.code[5] >= '0' && key.code[5] <= '9') {
        return static_cast<UINT>(key.code[5]);
    }
    for (const Punctuation& name : punctuation) {
        if (key.key[1] == 0 && (first == name.plain || first == name.shifted)) {
            return name.virtualKey;
        }
    }
    if (strncmp(key.code, "Key", 3) == 0 && key.code[3] >= 'A' && key.code[3] <= 'Z' &&
        key.code[4] == 0) {
        return static_cast<UINT>(key.code[3]);
    }
    for (const Punctuation& name : punctuation) {
        if (strcmp(key.code, name.code) == 0) {
            return name.virtualKey;
        }
    }
    return 0;
}

bool IsExtendedKey(const EmscriptenKeyboardEvent& key) {
    for (const KeyName& name : fixedKeys) {
        if (strcmp(key.code, name.code) == 0) {
            return name.extended;
        }
    }
    return false;
}

void NoteModifiers(const EmscriptenKeyboardEvent& key, UINT virtualKey, bool down) {
    const bool wasHeld = ctrlLeft || ctrlRight;
    if (virtualKey == VK_CONTROL) {
        (strcmp(key.code, "ControlRight") == 0 ? ctrlRight : ctrlLeft) = down;
    }
    // Every event says whether Ctrl is held: that wins over our own count.
    if (!key.ctrlKey) {
        ctrlLeft = ctrlRight = false;
    } else if (!ctrlLeft && !ctrlRight) {
        ctrlLeft = true; // pressed before the page had the keyboard
    }
    shiftDown = key.shiftKey != 0;
    altDown = key.altKey != 0;
    const bool held = ctrlLeft || ctrlRight;
    if (virtualKey == VK_CONTROL) {
        if (down && !wasHeld) {
            ctrlAlone = true;
        } else if (!down && !held && ctrlAlone) {
            ctrlAlone = false;
            ctrlLatched = !ctrlLatched; // a second tap lets go
            latchTaken = false;
        }
    } else if (down) {
        ctrlAlone = false;
        // Cmd combinations are the browser's (messages.cpp): they take no latch.
        if (!IsModifier(virtualKey) && !key.metaKey && (held || ctrlLatched)) {
            ctrlOwed = true;
            latchTaken = ctrlLatched;
        }
        if (!IsModifier(virtualKey) && !key.metaKey && shiftDown) {
            shiftOwed = true;
        }
    } else if (latchTaken && !IsModifier(virtualKey)) {
        ctrlLatched = latchTaken = false; // its key is let go: the latch with it
    }
    ShowCtrl();
}

// Keys let go elsewhere are never reported here, and a latch is the page's
// own; a key already sent with Ctrl or Shift keeps it until a frame takes it.
void ForgetModifiers() {
    ctrlLeft = ctrlRight = shiftDown = altDown = false;
    ctrlAlone = ctrlLatched = latchTaken = false;
    ShowCtrl();
}

// A frame has been drawn: it has taken any key that came with Ctrl or Shift.
void KeysTaken() {
    ctrlOwed = false;
    shiftOwed = false;
}

bool CtrlHeld() {
    return ctrlLeft || ctrlRight || ctrlLatched || ctrlOwed;
}

} // namespace compat

extern "C" {

SHORT WINAPI GetKeyState(int nVirtKey) {
    bool down = false;
    switch (nVirtKey) {
    case VK_CONTROL:
        down = CtrlHeld();
        break;
    case VK_LCONTROL:
        down = ctrlLeft;
        break;
    case VK_RCONTROL:
        down = ctrlRight;
        break;
    case VK_SHIFT:
        down = shiftDown || shiftOwed;
        break;
    case VK_MENU:
        down = altDown;
        break;
    default: // the page reports no other key's state between events
        break;
    }
    return static_cast<SHORT>(down ? 0x8000 : 0);
}

} // extern "C"
