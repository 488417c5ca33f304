// The X server under SDL's X11 video: its errors, the loss of its
// connection, windows destroyed by another client, and what SDL leaves
// behind in the server. Apart from objects.h: Xlib's names (Window, Bool,
// None) clash with compat's own.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace compat {

// Takes Xlib's error and I/O error paths over; called once SDL's video has
// started. Xlib's own print and call exit(), whose handlers then work on
// the dead connection (SDL_Quit spins in XIfEvent) or re-enter Xlib from
// the handler (xcb aborts).
void WatchXServer();

// Watches an SDL window made on the X server (nothing on other drivers):
// errors on it once another client destroyed it are no fault of ours.
void WatchXWindow(SDL_Window* window);
// Destroys the SDL window, and with it the colormap SDL made for it and
// never frees.
void DestroyXWindow(SDL_Window* window);
// A window destroyed by another client, once, by SDL window id; 0 for none.
uint32_t TakeGoneXWindow();
// Reads an SDL_SYSWMEVENT for a window destroyed by another client.
void ReadSysWmEvent(const SDL_Event& event);

// X errors during a call that may fail are the call's failure, not the
// program's end: between the two, errors are kept, the first one's text
// given by the end (after a round trip, so none is still on its way).
// Empty when there was none.
void TrapXErrors();
bool EndXErrorTrap(char* reason, size_t size);

// While a message box is up, an end signal takes it down and ends the
// wait. SDL's X11 box is drawn by a child process (forks): the child dies
// with the program, and its window's destruction by another client is its
// close.
enum class BoxEnd { Answered, Failed, Closed, Signalled, ServerLost };
void BeginBox(bool forks);
BoxEnd EndBox();
// After an end signal, boxes are no longer shown.
bool AskedToEnd();

} // namespace compat
