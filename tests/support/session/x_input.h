// What a person and a window manager do on the X display: find the
// program's windows, give one the focus, type keys through XTest, close it.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "tests/support/xvfb/xvfb.h"

namespace e2e {

// Mapped top-level windows whose WM_NAME or _NET_WM_NAME equals the title
// (every one for an empty title).
std::vector<Window> FindWindows(const Screen& screen, const std::string& title);
// Waits for exactly one such window other than `except`; 0 on timeout.
Window WaitForWindow(const Screen& screen, const std::string& title, double timeoutSeconds,
                     Window except = 0);
bool WindowExists(const Screen& screen, Window window);
bool WaitWindowGone(const Screen& screen, Window window, double timeoutSeconds);
std::string WindowTitle(const Screen& screen, Window window);
// The window's area relative to the root: for these undecorated windows
// that is the client area.
Rect WindowRect(const Screen& screen, Window window);

// Gives the window the keyboard focus, as a window manager would on a click.
void Focus(const Screen& screen, Window window);
// The window that has the keyboard focus (None or PointerRoot for none).
Window FocusedWindow(const Screen& screen);
// Moves the pointer, as a person does with the mouse.
void MovePointer(const Screen& screen, int x, int y);
void PressKey(const Screen& screen, unsigned long keysym);
void HoldKey(const Screen& screen, unsigned long keysym, bool down);
// What a window manager sends when the user closes the window.
void SendDeleteWindow(const Screen& screen, Window window);
// What another client can do to a window: destroy it (xdotool windowclose),
// or cut its owner's connection (xkill).
void DestroyFromOutside(const Screen& screen, Window window);
void KillOwner(const Screen& screen, Window window);
// Frees a graphics context by its id, as any client may, whoever made it.
void FreeGcOfAnother(const Screen& screen, XID gc);
// Every mapped top-level window, whatever its title.
std::vector<Window> MappedWindows(const Screen& screen);

} // namespace e2e
