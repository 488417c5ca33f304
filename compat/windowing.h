// Windows, device contexts and rendering contexts as every side keeps them,
// and the few calls each side gives for them: what shows a window (an SDL
// window, a canvas on the page) and what draws in it. The Windows calls on
// these objects are written once (window_state.cpp, gl_context.cpp); each
// side defines the calls below once. Not part of the Windows API: only
// compat's own files include it.
#pragma once

#include <vector>

#include "compat/refuse.h"
#include "compat/registry.h"

// What shows a window on the side: each side defines it.
struct Surface;

struct DeviceContext {
    HWND window;
    HGDIOBJ font;
};

struct Window {
    HWND handle;
    Surface* surface;
    WindowClass* windowClass;
    DWORD style;
    DWORD exStyle;
    HDC dc;
    int pixelFormat;
    int clientWidth;
    int clientHeight;
    bool visible;
    bool shownOnce;
    bool minimized;
    bool destroying;
    // The side's: why no GL pixel format fits the window (no GL on the
    // display, no visual it needs), or null.
    const char* noPixelFormat;
};

Window* LookupWindow(HWND handle);
// The live windows, oldest first; AllWindows for a loop that may destroy some.
const std::vector<Window*>& WindowList();
std::vector<HWND> AllWindows();
HWND ActiveWindow();
// The window that has the keyboard: the focus, else the active window.
HWND FocusWindow();
LPARAM SizeParam(int width, int height);

// State changes that both the side (through its events) and the program
// (through DefWindowProcA and ShowWindow) cause; each sends what Windows sends.
void WindowMinimized(Window* window);
void WindowRestored(Window* window);
void WindowActivated(Window* window, bool active);
void WindowFocused(Window* window);

// Fonts (fonts.cpp). The request is kept as given; each side makes glyphs
// for it.
struct Font {
    int height;
    int width;
    int weight;
    bool italic;
    DWORD charSet;
    DWORD pitchAndFamily;
    char face[LF_FACESIZE];
    bool stock;
    bool deleted;   // DeleteObject while selected: freed once no DC holds it
    int selections; // DCs that hold it
};
HGDIOBJ StockFont();
void SelectFont(HGDIOBJ* slot, HGDIOBJ font);
// Compiles display lists listBase .. listBase + count - 1 from the font's
// glyphs first .. first + count - 1 (each side's); says why and gives false
// where it cannot.
bool CompileGlyphLists(const Font& font, DWORD first, DWORD count, DWORD listBase);

// Rendering contexts.
bool GlContextCurrent();
HGLRC CurrentGlContext(); // NULL when none is
HDC CurrentGlDc();
void ForgetGlWindow(Window* window);

// --- Each side's own part of a window ---

// Makes the window's surface, hidden, and sets its client size. x and y are
// as the program gave them; the side may put its own placement in. Says why
// and gives false where it cannot.
bool CreateSurface(Window* window, LPCSTR title, int* x, int* y, int width, int height);
void DestroySurface(Window* window);
void ShowSurface(Window* window, bool show);
void MinimizeSurface(Window* window);
// For ShowWindow's other commands (SW_SHOW, SW_RESTORE, SW_MAXIMIZE, ...):
// true where the window comes back from minimised now.
bool RestoreSurface(Window* window, int showCommand);
void RaiseSurface(Window* window);
void FocusSurface(Window* window);
// Reads the client size again where the side may have changed it.
void MeasureSurface(Window* window);
POINT SurfacePosition(const Window* window);
// The system commands other than SC_CLOSE, for DefWindowProcA.
void SurfaceCommand(Window* window, WPARAM command);

// How activation goes on the side.
bool SideActive();                // its windows may be active now
bool ActivatesWhileMinimized();   // a minimised window may be the active one
bool FocusLeavesWithActivation(); // a window made inactive loses the focus too

// --- Each side's own part of a rendering context ---

// What draws for a context on the side: each side defines it.
struct SideContext;

struct GlContext {
    SideContext* side;
    int pixelFormat;
    HWND window;
};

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

// --- Keys, the same on every side ---

// Posts the message Windows sends for a key event (window_messages.cpp).
void PostKeyMessage(HWND window, UINT virtualKey, bool down, bool repeat, bool alt, bool ctrl,
                    bool extended);
// The character of Enter, Backspace, Tab and Escape; 0 for other keys.
int ControlCharacter(UINT virtualKey);
// The character a key-down typed, for TranslateMessage (each side's); 0 for none.
int CharacterTyped(UINT virtualKey);

// --- Each side's display modes (display_settings.cpp checks the request) ---

// Back to the desktop's own mode.
void LeaveDisplayMode();
// Switches to (or, with CDS_TEST, only tries) a well-formed request; says
// why and gives the DISP_CHANGE_ failure where the side cannot.
LONG EnterDisplayMode(const DEVMODEA& mode, DWORD flags);

// --- Message boxes (message_boxes.cpp checks the request; each side shows it) ---

struct Button {
    const char* text;
    int id;
};

struct Buttons {
    UINT type;
    int count;
    Button buttons[3];
    int escape; // the button Escape presses, and the answer where no box can show
};

// A MessageBoxA call, checked: caption and text never null, the default
// button one of the set's.
struct BoxRequest {
    const Window* owner; // null for none
    const Buttons* set;
    int defaultButton;
    const char* caption;
    const char* text;
    UINT type;
};

// Shows the box and gives the id of the button that answered it.
int ShowMessageBox(const BoxRequest& request);
