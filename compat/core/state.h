// Everything compat's core keeps for the process, in one struct: the handle
// table, the module with the system's shared icons and cursors, the stock
// font, the class registry, the windows with the active and the focused one,
// the side's display as a whole, the message queue and the current rendering
// context. Each file of the core reads and changes its own part; ResetCore
// puts the whole back at once. Not part of the Windows API: only compat's
// own files include it.
#pragma once

#include <deque>
#include <list>
#include <unordered_map>
#include <vector>

#include "compat/core/windowing.h"

namespace compat {

struct HandleEntry {
    HandleKind kind;
    void* object;
};

// A system icon or cursor, by resource number. Shared resources live for
// the whole process, as they do on Windows.
struct SharedResource {
    WORD id;
    uintptr_t handle; // 0 until first loaded
};

struct CoreState {
    // The handle table (handles.cpp). Values start above the atom range, so
    // that no handle reads as a class atom, and are never reused, so that a
    // stale handle cannot name a newer object.
    std::unordered_map<uintptr_t, HandleEntry> handles;
    uintptr_t lastHandle = 0x10000;

    // The process's module and the system's icons and cursors (module.cpp).
    int module = 0;
    uintptr_t moduleHandle = 0; // 0 until first asked for
    SharedResource systemIcons[6] = {{32512, 0}, {32513, 0}, {32514, 0},
                                     {32515, 0}, {32516, 0}, {32517, 0}};
    SharedResource systemCursors[14] = {{32512, 0}, {32513, 0}, {32514, 0}, {32515, 0}, {32516, 0},
                                        {32642, 0}, {32643, 0}, {32644, 0}, {32645, 0}, {32646, 0},
                                        {32648, 0}, {32649, 0}, {32650, 0}, {32651, 0}};

    // What a device context holds before a font is selected into it
    // (fonts.cpp).
    Font stockFont = {16,       0,    FW_BOLD, false, DEFAULT_CHARSET, DEFAULT_PITCH | FF_SWISS,
                      "System", true, false,   0};
    uintptr_t stockFontHandle = 0; // 0 until first asked for

    // The class registry (window_class.cpp); atoms, like handles, are never
    // reused.
    std::list<WindowClass> classes;
    ATOM lastAtom = 0xC000 - 1;

    // The windows, oldest first, and which is active and has the focus; the
    // side's display as a whole, away (a page hidden) and in front
    // (window_state.cpp).
    std::vector<Window*> windows;
    HWND activeWindow = NULL;
    HWND focusWindow = NULL;
    bool sideHidden = false;
    bool sideFocused = true;

    // The thread's message queue and its quit request (queue.cpp).
    std::deque<MSG> queue;
    bool quitPosted = false;
    int quitCode = 0;

    // The rendering context current, and on which device context
    // (gl_context.cpp).
    HGLRC current = NULL;
    HDC currentDc = NULL;
};

// The one instance: made on first use and never destroyed, so that calls
// made while the process exits still find it. Inline, so that a program that
// takes only a few of the core's files (the glyph baker) has it too.
inline CoreState& Core() {
    static CoreState* const state = new CoreState;
    return *state;
}

// Ends what the program left as a new process would find it: every
// rendering context deleted and every window destroyed (each sending what
// Windows sends), then the queue emptied, the classes unregistered and the
// side's display shown and in front. What lives for the whole process stays:
// the module, the system's icons and cursors, the stock font, fonts the
// program never deleted, and the handle and atom counts, so that a handle or
// atom from before never names a new object. The sides' own state is each
// side's (the null side's StartAfresh calls this first).
void ResetCore();

} // namespace compat
