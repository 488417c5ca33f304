// The objects behind the null side's windows and contexts, and what its
// files share. Not part of the Windows API: only compat/null's files include
// it.
#pragma once

#include "compat/core/side.h"
#include "compat/null/null.h"

namespace compat {

// A window with no display: its place and client size, and its swaps.
struct Surface {
    POINT position;
    int width;
    int height;
    int swaps;
};

// A context that draws nowhere.
struct SideContext {
    HWND window;
};

} // namespace compat

namespace compat::null {

// The window a test names, or null (and a line on standard error).
Window* WindowNamed(const char* call, HWND handle);
// Ctrl and Alt as PressKey reads them.
bool KeyHeld(int virtualKey);
void ForgetKeys();
void ForgetBoxes();
void ForgetQueueHook();
void ForgetCursor();

} // namespace compat::null
