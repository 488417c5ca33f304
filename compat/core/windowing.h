// Windows, device contexts, fonts, rendering contexts and box requests as
// every side keeps them, and the core's calls that change them. The Windows
// calls on these objects are written once, in the core (window_state.cpp,
// gl_context.cpp, fonts.cpp, message_boxes.cpp); what each side gives them is
// in side.h. A side changes a window only through the calls here. Not part
// of the Windows API: only compat's own files include it.
#pragma once

#include <vector>

#include "compat/core/refuse.h"
#include "compat/core/registry.h"

namespace compat {

// What shows a window, and what draws for a context, on the side: each side
// defines them (side.h).
struct Surface;
struct SideContext;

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
// The side's surface has a new client size (maximized: by the window
// manager's maximise); a minimised window keeps its own until restored.
void WindowResized(Window* window, int width, int height, bool maximized);
// The side's display as a whole went away or came back (a page hidden or
// shown): every shown window is minimised or restored with it, and while it
// is away a new window starts minimised.
void SideHiddenChanged(bool hidden);
// The side itself took or lost the keyboard (a page focused or not): its
// windows are activated or made inactive with it.
void SideFocusChanged(bool focused);
// The system commands other than SC_CLOSE, for DefWindowProcA.
void SystemCommand(Window* window, WPARAM command);
// What DestroyWindow and SetFocus do, for the core's own calls of them.
BOOL DestroyWindowNow(HWND window);
HWND FocusWindowNow(HWND window);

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
// Rendering contexts.
bool GlContextCurrent();
HGLRC CurrentGlContext(); // NULL when none is
HDC CurrentGlDc();
void ForgetGlWindow(Window* window);
// Deletes every rendering context (ResetCore).
void DeleteEveryGlContext();

// --- Rendering contexts ---

struct GlContext {
    SideContext* side;
    int pixelFormat;
    HWND window;
};

// --- Keys, the same on every side ---

// Posts the message Windows sends for a key event (window_messages.cpp).
void PostKeyMessage(HWND window, UINT virtualKey, bool down, bool repeat, bool alt, bool ctrl,
                    bool extended);
// The character of Enter, Backspace, Tab and Escape; 0 for other keys.
int ControlCharacter(UINT virtualKey);
// --- Message boxes (message_boxes.cpp checks the request; each side shows it) ---

struct Button {
    const char* text;
    int id;
    char key; // the letter that presses it, as Windows underlines it; 0 for none
};

struct Buttons {
    UINT type;
    int count;
    Button buttons[3];
    int escape;     // the button Escape and the frame's close press; -1 where they press none
    int unanswered; // the answer where no one can give one: no box, the end of input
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

// The keys of a box, the same on every side that reads keys (box_keys.cpp):
// the button with the focus, the default one when the box opens.
struct BoxFocus {
    const Buttons* set;
    int focused;
};
BoxFocus FocusOnOpening(const BoxRequest& request);
// What a key pressed in the box does, as in Windows' boxes: Tab, Shift+Tab
// and the arrows move the focus round the buttons; Enter and Space press the
// focused one, a button's letter that one, Escape the set's escape button.
// The frame's close button is Escape. Gives the index of the button pressed,
// or -1 where the key presses none.
int PressBoxKey(BoxFocus* box, UINT virtualKey, bool shift);

} // namespace compat
