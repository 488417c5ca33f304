// The objects behind the null side's windows and contexts, and what its
// files share. Not part of the Windows API: only compat/null's files include
// it.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <vector>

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

// What a test scripted for a box: its answer, or the keys typed into it.
struct BoxScript {
    bool typed;
    int answer;
    std::vector<UINT> keys;
};

// Everything the null side keeps, in one struct; StartAfresh and ForgetAll
// (state.cpp) reset it, the whole or what a test scripts and records.
struct NullState {
    // The keyboard and the pointer (input.cpp).
    std::set<int> held;
    std::set<int> toggled;
    int cursorCount = 0;
    // The queue's hook and its empty looks, and the messages' clock, which
    // only goes forward, as the system's tick count does (input.cpp).
    std::function<void(int)> queueHook;
    int emptyLooks = 0;
    DWORD clock = 0;
    // Display modes (display_mode.cpp): the desktop's own is the first.
    std::vector<DisplayMode> offered = {
        {1024, 768, 32, 60}, {1024, 768, 16, 60}, {800, 600, 32, 60},
        {800, 600, 16, 60},  {640, 480, 32, 60},  {640, 480, 16, 60},
    };
    bool switched = false;
    DisplayMode current = offered.front();
    // Message boxes: the answers or keys scripted, the boxes shown
    // (message_box.cpp).
    std::deque<BoxScript> answers;
    std::vector<Box> boxes;
};

// The one instance, made on first use and never destroyed, as the core's.
NullState& Null();

} // namespace compat::null
