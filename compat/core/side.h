// What a side of compat provides, the one list of it: each side (sdl/,
// web/, null/) defines every call here once, and the core calls nothing else
// of it. A side shows windows and draws for contexts; it reads a window's
// state and changes it only through the core's calls (windowing.h), so that
// every change sends what Windows sends. Besides these, each side defines
// the Windows calls that are wholly its own: GetKeyState and ShowCursor.
// Not part of the Windows API: only compat's own files include it.
#pragma once

#include "compat/core/windowing.h"

namespace compat {

// --- Windows ---

struct SurfaceSize {
    int width;
    int height;
};

// Makes the window's surface, hidden. x and y are as the program gave them;
// the side may put its own placement in. Says why and gives null where it
// cannot.
Surface* CreateSurface(const Window* window, LPCSTR title, int* x, int* y, int width, int height);
void DestroySurface(Surface* surface);
void ShowSurface(Window* window, bool show);
void MinimizeSurface(Window* window);
// For ShowWindow's other commands (SW_SHOW, SW_RESTORE, SW_MAXIMIZE, ...)
// and SC_RESTORE, SC_MAXIMIZE: true where the window comes back from
// minimised now.
bool RestoreSurface(Window* window, int showCommand);
void RaiseSurface(Window* window);
void FocusSurface(Window* window);
// The client size the surface has now.
SurfaceSize MeasureSurface(const Window* window);
POINT SurfacePosition(const Window* window);

// How windows go on the side; a desktop's are the defaults. A side whose
// display as a whole hides or loses the focus tells the core
// (SideHiddenChanged, SideFocusChanged).
struct SideRules {
    bool framed = true;                     // SC_MINIMIZE, SC_RESTORE, SC_MAXIMIZE act
    bool activatesWhileMinimized = true;    // a minimised window may be the active one
    bool focusLeavesWithActivation = false; // a window made inactive loses the focus too
};
extern const SideRules sideRules;

// --- Rendering contexts ---

// Why no pixel format fits the window (a display without GL, or without
// the visual a format needs), or null.
const char* NoPixelFormat(const Window* window);
// Makes the side's context for the window; says why and gives null where it
// cannot.
SideContext* CreateSideContext(const Window* window);
// Makes the context current on the window; says why and gives false where
// it cannot.
bool MakeSideContextCurrent(const Window* window, const GlContext* context);
void ReleaseSideContext();
void DeleteSideContext(HGLRC handle, SideContext* side);
// Whether the context current on the side is the window's.
bool ContextCurrentOn(const Window* window, HDC dc);
void PresentSurface(const Window* window);

// --- Fonts ---

// Compiles display lists listBase .. listBase + count - 1 from the font's
// glyphs first .. first + count - 1; says why and gives false where it
// cannot.
bool CompileGlyphLists(const Font& font, DWORD first, DWORD count, DWORD listBase);

// --- The message queue and keys ---

void PumpEvents();           // turns the side's pending events into messages
void StampMessage(MSG* msg); // the time and the pointer's place
void NothingToPeek();        // PeekMessageA found nothing
// The character a key-down typed, for TranslateMessage; 0 for none.
int CharacterTyped(UINT virtualKey);

// --- Display modes (display_settings.cpp checks the request) ---

// Back to the desktop's own mode.
void LeaveDisplayMode();
// Switches to (or, with CDS_TEST, only tries) a well-formed request; says
// why and gives the DISP_CHANGE_ failure where the side cannot.
LONG EnterDisplayMode(const DEVMODEA& mode, DWORD flags);

// --- Message boxes (message_boxes.cpp checks the request) ---

// Shows the box and gives the id of the button that answered it.
int ShowMessageBox(const BoxRequest& request);

} // namespace compat
