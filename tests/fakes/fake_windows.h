// The Windows fake: every call of compat/win_calls.h but the font calls'
// behaviour (in fake_font.h). Unit tests link it instead of the real platform.
//
// Recording. Every call is appended to the shared call log (call_log.h) in
// call order, whether it succeeds or fails; then a call scripted with FailCall
// gives its failure result from the list, and only a call that is not does
// anything. The openings that do this are made from the list. Numeric
// arguments, flags and handles go to `args` as numbers, in parameter order
// (handles as their pointer value, see Arg); the first string argument goes to
// `text`, and no string takes a place in `args` (a resource id in place of a
// name is a number). Where a call takes a structure, its fields are recorded
// instead:
//   RegisterClassA     args {style, cbClsExtra, cbWndExtra, hInstance, hIcon, hCursor,
//                            hbrBackground, wndproc != null}, text = class name
//   CreateWindowExA    args {exStyle, style, x, y, width, height, parent, menu, instance,
//                            param}, text = class name (FakeLastCreateWindow has all)
//   ChangeDisplaySettingsA  args {dmSize, dmFields, dmPelsWidth, dmPelsHeight,
//                            dmBitsPerPel, flags}; with a null mode only {flags}
//   ChoosePixelFormat  args {hdc, then every PIXELFORMATDESCRIPTOR field in order}
//   SetPixelFormat     args {hdc, format, then every descriptor field in order}
//   AdjustWindowRectEx args {left, top, right, bottom (as passed), style, menu, exStyle}
//   MessageBoxA        args {owner, flags}, text = box text (FakeMessageBoxes has captions)
//   PeekMessageA       args {hwnd filter, min, max, remove flag}
//   TranslateMessage, DispatchMessageA  args {hwnd, message, wParam, lParam}
//   LoadIconA, LoadCursorA  args {instance, resource id}
// Calls that cannot fail (DefWindowProcA, PostQuitMessage, ShowCursor) are
// counted by FailCall but go on.
// Messages the fake sends to a window procedure are not logged themselves;
// what the procedure does with them is.
//
// Objects. Windows, device contexts and GL contexts are real objects with
// distinct handles that are never reused until ResetFakeWindows. A call on a
// handle that does not exist (never made, or already released) fails the way
// Windows does: DestroyWindow FALSE, ReleaseDC 0, GetDC NULL, wglDeleteContext
// FALSE, and so on. Classes are kept by name (case-insensitive) and instance;
// registering a registered class fails with 0, unregistering an unknown class
// or one that still has windows fails with FALSE.
//
// Behaviour worth knowing:
// - GetModuleHandleA(NULL) gives FakeInstance(); any module name gives NULL.
// - LoadIconA/LoadCursorA with a null instance give a fixed shared handle for
//   the system resource; with an instance, NULL (the fake has no resources).
// - AdjustWindowRectEx uses fixed frame metrics: an 8-pixel sizing border
//   (WS_THICKFRAME), else a 1-pixel border (WS_BORDER or WS_DLGFRAME), a
//   23-pixel caption (WS_CAPTION) and a 20-pixel menu bar. WS_OVERLAPPEDWINDOW
//   thus grows by 8 left, right and bottom and by 31 at the top; WS_POPUP by
//   nothing. CreateWindowExA works back from the outer size to the client size
//   the same way.
// - CreateWindowExA fails (NULL) when the class is not registered for that
//   instance. It sends WM_CREATE (lParam 0; a result of -1 destroys the window
//   and gives NULL). The window starts hidden unless WS_VISIBLE is set.
// - ShowWindow: showing a hidden window sends WM_SHOWWINDOW (TRUE), then
//   WM_ACTIVATE (WA_ACTIVE, lParam 0), then WM_SIZE (SIZE_RESTORED, client
//   width and height) on its first showing; the window becomes the foreground
//   and focus window. SW_HIDE hides it with WM_SHOWWINDOW (FALSE). Other show
//   commands count as showing. SetForegroundWindow and SetFocus send nothing.
// - DestroyWindow sends WM_DESTROY, then releases the window and its DCs.
// - Every GetDC gives a new DC (CS_OWNDC is not modelled); ReleaseDC succeeds
//   only for a live DC of that window.
// - SetPixelFormat succeeds once per window; wglCreateContext needs a DC with a
//   pixel format; wglMakeCurrent(NULL, NULL) always succeeds; deleting the
//   current context makes none current.
// - ChangeDisplaySettingsA accepts every mode unless failed with FailCall, which
//   makes it return DISP_CHANGE_FAILED; a null mode restores the
//   default one.
// - ShowCursor keeps the display counter (starts at 0, visible while >= 0) and
//   returns its new value.
// - MessageBoxA: a box with an OK button only answers IDOK. Any other box takes
//   the next answer queued with QueueMessageBoxAnswer; with none queued a
//   MB_YESNO box answers IDNO, an MB_OKCANCEL one IDCANCEL.
// - Queue: PostFakeMessage appends; PeekMessageA honours the window and range
//   filters and PM_REMOVE. When no message matches and PostQuitMessage was
//   called, it gives WM_QUIT (hwnd NULL, wParam = the exit code) and, with
//   PM_REMOVE, forgets the quit. When it finds nothing it calls the dry hook
//   (SetQueueDryHook) with the number of empty looks so far and returns FALSE;
//   whatever the hook posts is found by a later PeekMessageA. After 10000
//   empty looks the fake aborts the test, so a loop that never ends fails
//   instead of hanging.
// - TranslateMessage makes no character messages; it answers TRUE for key-downs.
// - DispatchMessageA calls the window procedure of the message's window; a null
//   hwnd means the most recently created window that is still alive (so tests
//   can post before the window exists). A dead window: nothing, result 0.
// - DefWindowProcA does nothing and returns 0.
// - GetKeyState: the high-order bit is set for a key made down with SetKeyDown,
//   the low-order bit for a key toggled with SetKeyToggled.
// - SwapBuffers fails for a DC that does not exist.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "compat/windows.h"
#include "tests/fakes/call_arguments.h"

// --- Scripting -----------------------------------------------------------

// Forgets every object, class, message, answer, failure and setting. Leaves
// the call log alone (ClearCallLog).
void ResetFakeWindows();

// Makes calls of `name` fail with the call's failure value. nth == 0: every
// call from now on; nth >= 1: only the nth call from now on (1 = the next).
// Several can be armed for the same name.
void FailCall(const char* name, int nth = 0);

// The answer of the next question box (a box with more than an OK button).
void QueueMessageBoxAnswer(int answer);

// Appends a message to the queue. hwnd may be NULL (see DispatchMessageA).
void PostFakeMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Called each time PeekMessageA finds the queue empty, with the number of
// empty looks since the reset (1, 2, ...): one per frame of a main loop.
void SetQueueDryHook(std::function<void(int emptyLooks)> hook);

// Holds a key down (GetKeyState's high-order bit) or lets it go.
void SetKeyDown(int virtualKey, bool down);
// Sets or clears a key's toggle state (GetKeyState's low-order bit), which
// every press of a key flips, Ctrl's too.
void SetKeyToggled(int virtualKey, bool toggled);

// --- What happened -------------------------------------------------------

struct FakeMessageBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT flags;
    int answer;
};
const std::vector<FakeMessageBox>& FakeMessageBoxes();

struct FakeClass {
    std::string name;
    UINT style;
    WNDPROC wndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    bool hasMenuName;
};
// The registered class of that name (any instance), or nullptr.
const FakeClass* FakeRegisteredClass(const char* name);
int FakeRegisteredClassCount();

// All arguments of the last CreateWindowExA, whether it succeeded or not.
struct FakeCreateWindowCall {
    DWORD exStyle;
    std::string className;
    std::string title;
    DWORD style;
    int x;
    int y;
    int width;
    int height;
    HWND parent;
    HMENU menu;
    HINSTANCE instance;
    LPVOID param;
};
const FakeCreateWindowCall& FakeLastCreateWindow();

struct FakeWindow {
    bool alive;
    std::string className;
    std::string title;
    DWORD exStyle;
    DWORD style;
    int x; // outer rectangle, screen coordinates
    int y;
    int width;
    int height;
    int clientWidth;
    int clientHeight;
    bool visible;
};
// The window with that handle, alive or destroyed; nullptr if never made.
const FakeWindow* FakeWindowOf(HWND hwnd);

struct FakeDisplayMode {
    bool changed; // false: the default mode
    DWORD width;
    DWORD height;
    DWORD bits;
};
FakeDisplayMode FakeCurrentDisplayMode();

// Windows, DCs and GL contexts made and not yet released.
int FakeLiveHandleCount();
bool FakeIsLiveDC(HDC hdc);
HGLRC FakeCurrentContext();
HDC FakeCurrentDC();
HWND FakeForegroundWindow();
HWND FakeFocusWindow();
int FakeCursorCount();
HINSTANCE FakeInstance();
// What ChoosePixelFormat answers when it succeeds.
constexpr int FakePixelFormatIndex = 7;
// The descriptor of the last ChoosePixelFormat call.
const PIXELFORMATDESCRIPTOR& FakeLastPixelFormatRequest();

// A handle or pointer as the number the call log holds for it.
using call_arguments::Arg;

// For the other Windows fakes: counts a call of `name` and tells whether
// FailCall has scripted it to fail.
bool FakeCallFails(const char* name);
