// The objects behind the SDL side's windows and contexts, and what its
// files share. Not part of the Windows API: compat/sdl's files include it,
// and the glyph baker, which runs the SDL side's font code.
#pragma once

#include <SDL.h>

#include <string>

#include "compat/core/side.h"

namespace compat {

// Fonts.
// Starts loading, on a thread, what the first font request needs; called
// once the display has started.
void PrepareFonts();
// Waits for that thread. Called before anything that forks: a lock the thread
// holds at the fork stays held in the child.
void FinishPreparingFonts();

// A window's surface is an SDL window.
struct Surface {
    SDL_Window* sdl;
    uint32_t sdlId;
    bool gl;             // made for GL: false where the display has no GL for it
    char glProblem[256]; // why not, or the X error of SDL's first look at GL
};

Window* WindowFromSdl(uint32_t sdlId);
// A size SDL reports, sent as WM_SIZE.
bool SurfaceMaximized(const Window* window);

// SDL's video subsystem, started by the first call that needs a display.
bool StartVideo();
bool VideoStarted();
// Why it could not start, for the refusal of the call that needed it.
const char* VideoProblem();

// Keyboard.
UINT VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers);
bool IsExtendedKey(SDL_Scancode scancode);
int CharacterFor(UINT virtualKey, bool shift, bool capsLock, bool ctrl);

// Message boxes. compat's own on the X server (x11_box.cpp): shown until
// a button is pressed (its index in `pressed`), another client destroys
// it, or an end signal comes; where it cannot open, `why` says why.
enum class XBoxEnd { Pressed, CannotOpen, NoFonts, Destroyed, Signalled };
XBoxEnd ShowXBox(const BoxRequest& request, int* pressed, char* why, size_t size);
// Asks on the terminal that standard input is (terminal_box.cpp); gives
// the id of the button pressed.
int AskOnTerminal(const BoxRequest& request);

// Display modes and cursor.
bool SwitchedDisplayMode(SDL_DisplayMode* mode);
void ApplyCursor();

} // namespace compat
