// SDL keys as Windows virtual keys, and the live key state.
// Refuses nothing: a key with no virtual key maps to 0, which messages.cpp
// does not report.
#include "compat/sdl/objects.h"

using namespace compat;

namespace compat {

namespace {

// One row per physical key. VirtualKeyFor and IsExtendedKey both search by scancode and stop at
// the first match, so a scancode should appear once.
struct KeyName {
    SDL_Scancode scancode;
    // Rows may share a value: both Shift keys give VK_SHIFT, and both Enter keys give VK_RETURN.
    // The side is lost here, which is why GetKeyState reads scancodes for VK_LSHIFT and its kin.
    BYTE virtualKey;
    bool extended; // the keys Windows marks as extended in lParam
};

// Keys that mean the same on every layout.
const KeyName fixedKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN, false},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, false},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, false},
    {SDL_SCANCODE_TAB, VK_TAB, false},
    {SDL_SCANCODE_SPACE, VK_SPACE, false},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, false},
    {SDL_SCANCODE_F1, VK_F1, false},
    {SDL_SCANCODE_F2, VK_F2, false},
    {SDL_SCANCODE_F3, VK_F3, false},
    {SDL_SCANCODE_F4, VK_F4, false},
    {SDL_SCANCODE_F5, VK_F5, false},
    {SDL_SCANCODE_F6, VK_F6, false},
    {SDL_SCANCODE_F7, VK_F7, false},
    {SDL_SCANCODE_F8, VK_F8, false},
    {SDL_SCANCODE_F9, VK_F9, false},
    {SDL_SCANCODE_F10, VK_F10, false},
    {SDL_SCANCODE_F11, VK_F11, false},
    {SDL_SCANCODE_F12, VK_F12, false},
    {SDL_SCANCODE_F13, VK_F13, false},
    {SDL_SCANCODE_F14, VK_F14, false},
    {SDL_SCANCODE_F15, VK_F15, false},
    {SDL_SCANCODE_F16, VK_F16, false},
    {SDL_SCANCODE_F17, VK_F17, false},
    {SDL_SCANCODE_F18, VK_F18, false},
    {SDL_SCANCODE_F19, VK_F19, false},
    {SDL_SCANCODE_F20, VK_F20, false},
    {SDL_SCANCODE_F21, VK_F21, false},
    {SDL_SCANCODE_F22, VK_F22, false},
    {SDL_SCANCODE_F23, VK_F23, false},
    {SDL_SCANCODE_F24, VK_F24, false},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, true},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, false},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, false},
    {SDL_SCANCODE_INSERT, VK_INSERT, true},
    {SDL_SCANCODE_HOME, VK_HOME, true},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, true},
    {SDL_SCANCODE_DELETE, VK_DELETE, true},
    {SDL_SCANCODE_END, VK_END, true},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, true},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, true},
    {SDL_SCANCODE_LEFT, VK_LEFT, true},
    {SDL_SCANCODE_DOWN, VK_DOWN, true},
    {SDL_SCANCODE_UP, VK_UP, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, true},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, true},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, false},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, false},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, false},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, true},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, false},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, false},
    {SDL_SCANCODE_LALT, VK_MENU, false},
    {SDL_SCANCODE_LGUI, VK_LWIN, true},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, true},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, false},
    {SDL_SCANCODE_RALT, VK_MENU, true},
    {SDL_SCANCODE_RGUI, VK_RWIN, true},
    {SDL_SCANCODE_APPLICATION, VK_APPS, true},
};

// The keypad's digits and point: numbers with Num Lock on, otherwise the
// moving keys printed beneath them.
struct KeypadKey {
    SDL_Scancode scancode;
    BYTE number;
    BYTE moving;
};
// The keypad's operators and Enter are in fixedKeys instead, since Num Lock does not change what
// they mean.
const KeypadKey keypadKeys[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT},      {SDL_SCANCODE_KP_1, VK_NUMPAD1, VK_END},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, VK_DOWN},        {SDL_SCANCODE_KP_3, VK_NUMPAD3, VK_NEXT},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, VK_LEFT},        {SDL_SCANCODE_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, VK_RIGHT},       {SDL_SCANCODE_KP_7, VK_NUMPAD7, VK_HOME},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, VK_UP},          {SDL_SCANCODE_KP_9, VK_NUMPAD9, VK_PRIOR},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

// Punctuation keys: by the character they type where the layout has it,
// else by their place on a US keyboard. Shifted characters are US ones.
struct Punctuation {
    SDL_Scancode scancode;
    // Used in both directions: VirtualKeyFor compares it with the layout's keycode, and
    // CharacterFor returns it as the unshifted character.
    char plain;
    char shifted;
    BYTE virtualKey;
};
const Punctuation punctuation[] = {
    {SDL_SCANCODE_SEMICOLON, ';', ':', VK_OEM_1},
    {SDL_SCANCODE_EQUALS, '=', '+', VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, ',', '<', VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, '-', '_', VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, '.', '>', VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, '/', '?', VK_OEM_2},
    {SDL_SCANCODE_GRAVE, '`', '~', VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, '[', '{', VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, '\\', '|', VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, ']', '}', VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, '\'', '"', VK_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, '<', '>', VK_OEM_102},
};

// Indexed by the digit's value, so it starts with the character over 0: '2' is index 2, which
// gives '@'.
const char shiftedDigits[] = ")!@#$%^&*(";

} // namespace

// The order of the steps decides the result: fixed and keypad keys by place, then what the layout
// types, and last the US place for keys the layout leaves unexplained. A key that no step knows
// gives 0.
UINT VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers) {
    for (const KeyName& key : fixedKeys) {
        if (key.scancode == scancode) {
            return key.virtualKey;
        }
    }
    for (const KeypadKey& key : keypadKeys) {
        if (key.scancode == scancode) {
            // The modifiers matter only here: keypad 4 is VK_NUMPAD4 with Num Lock on and VK_LEFT
            // with it off.
            return (modifiers & KMOD_NUM) != 0 ? key.number : key.moving;
        }
    }
    // Letters follow the layout; the digit row is the digits on every layout.
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        // SDL's letter keycodes are lower case, while the virtual keys are the capitals' codes. On
        // a French layout the key at the US A place types q, so it gives 'Q'.
        return static_cast<UINT>('A' + (keycode - SDLK_a));
    }
    // Tested by place because a layout may type something else unshifted: the French 1 key has the
    // keycode '&' and still gives '1'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<UINT>('1' + (scancode - SDL_SCANCODE_1));
    }
    // SDL numbers 0 after 9, so the range above cannot cover it.
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    // Must come before the letters by place: on Dvorak the key at the US Q place types an
    // apostrophe, and has to give VK_OEM_7, not 'Q'.
    for (const Punctuation& key : punctuation) {
        if (keycode == key.plain) {
            return key.virtualKey;
        }
    }
    // Reached when the layout types neither a Latin letter nor listed punctuation, as on a
    // Cyrillic one; the key then counts as the US letter at its place.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<UINT>('A' + (scancode - SDL_SCANCODE_A));
    }
    for (const Punctuation& key : punctuation) {
        if (key.scancode == scancode) {
            return key.virtualKey;
        }
    }
    return 0;
}

// Goes by scancode because the virtual key cannot tell: the Left arrow is extended, but keypad 4
// with Num Lock off is also VK_LEFT and is not. Keys outside fixedKeys are never extended.
bool IsExtendedKey(SDL_Scancode scancode) {
    for (const KeyName& key : fixedKeys) {
        if (key.scancode == scancode) {
            return key.extended;
        }
    }
    return false;
}

// Returns 0 when the key types no character. Letters and punctuation follow the virtual key, so
// the layout has its say earlier, in VirtualKeyFor.
int CharacterFor(UINT virtualKey, bool shift, bool capsLock, bool ctrl) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        if (ctrl) {
            // Ctrl with a letter gives codes 1 to 26, whatever Shift and Caps Lock are: Ctrl+C is
            // 67 - 65 + 1 = 3.
            return static_cast<int>(virtualKey - 'A' + 1);
        }
        // Shift and Caps Lock cancel each other out, so both together give lower case. Caps Lock
        // affects letters only.
        const bool upper = shift != capsLock;
        return static_cast<int>(upper ? virtualKey : virtualKey - 'A' + 'a');
    }
    // Past the letters, Ctrl suppresses the character, so this has to stay ahead of the digits,
    // punctuation and control characters.
    if (ctrl) {
        return 0;
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        return shift ? shiftedDigits[virtualKey - '0'] : static_cast<int>(virtualKey);
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        return static_cast<int>('0' + (virtualKey - VK_NUMPAD0));
    }
    for (const Punctuation& key : punctuation) {
        if (key.virtualKey == virtualKey) {
            return shift ? key.shifted : key.plain;
        }
    }
    const int control = ControlCharacter(virtualKey);
    if (control != 0) {
        return control;
    }
    switch (virtualKey) {
    case VK_SPACE:
        return ' ';
    case VK_MULTIPLY:
        return '*';
    case VK_ADD:
        return '+';
    case VK_SUBTRACT:
        return '-';
    case VK_DECIMAL:
        return '.';
    case VK_DIVIDE:
        return '/';
    default:
        return 0;
    }
}

} // namespace compat

extern "C" {

SHORT WINAPI GetKeyState(int nVirtKey) {
    if (!VideoStarted()) { // no display, so no keyboard either
        return 0;
    }
    SDL_PumpEvents(); // the state as it is now, not as of the last message
    // Read after the pump, so that the lock states belong to the same moment as the pressed keys.
    const SDL_Keymod modifiers = SDL_GetModState();
    int count = 0;
    const Uint8* pressed = SDL_GetKeyboardState(&count);

    bool down = false;
    switch (nVirtKey) {
    case VK_LSHIFT:
        down = pressed[SDL_SCANCODE_LSHIFT] != 0;
        break;
    case VK_RSHIFT:
        down = pressed[SDL_SCANCODE_RSHIFT] != 0;
        break;
    case VK_LCONTROL:
        down = pressed[SDL_SCANCODE_LCTRL] != 0;
        break;
    case VK_RCONTROL:
        down = pressed[SDL_SCANCODE_RCTRL] != 0;
        break;
    case VK_LMENU:
        down = pressed[SDL_SCANCODE_LALT] != 0;
        break;
    case VK_RMENU:
        down = pressed[SDL_SCANCODE_RALT] != 0;
        break;
    default:
        // Several keys can share a virtual key, so each pressed one is translated until one
        // matches: VK_SHIFT is down if either Shift is. Num Lock counts too: a held keypad 4
        // answers to VK_LEFT only while it is off.
        for (int scancode = 0; scancode < count && !down; ++scancode) {
            if (pressed[scancode] != 0) {
                const auto code = static_cast<SDL_Scancode>(scancode);
                down = VirtualKeyFor(code, SDL_GetKeyFromScancode(code),
                                     static_cast<Uint16>(modifiers)) == static_cast<UINT>(nVirtKey);
            }
        }
        break;
    }
    // Only the three lock keys report a toggle; for others the low bit stays 0.
    bool toggled = false;
    if (nVirtKey == VK_CAPITAL) {
        toggled = (modifiers & KMOD_CAPS) != 0;
    } else if (nVirtKey == VK_NUMLOCK) {
        toggled = (modifiers & KMOD_NUM) != 0;
    } else if (nVirtKey == VK_SCROLL) {
        toggled = (modifiers & KMOD_SCROLL) != 0;
    }
    // The high bit means down, which makes the SHORT negative, and the low bit means toggled on.
    // Caps Lock held while on gives 0x8001, or -32767.
    return static_cast<SHORT>((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}

} // extern "C"
