// The null side's own calls, for tests: compat's core with no display.
// Windows exist as objects only, the message queue holds what a test posts,
// message boxes are recorded and answered from a script, display modes come
// from a table. A test drives the Windows calls as the program does and uses
// these to play the user and read what a user would have seen. Not part of
// the Windows API.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "compat/windows.h"

namespace compat::null {

// --- The user at the keyboard ---

// Holds a key down (GetKeyState's high bit) or lets it go; Ctrl and Alt held
// go into the key messages PressKey posts.
void HoldKey(int virtualKey, bool down);
// Sets a key's toggle (GetKeyState's low bit).
void ToggleKey(int virtualKey, bool on);
// Posts the messages of a key going down (or up) on the window, as the
// keyboard would: WM_KEYDOWN, or WM_SYSKEYDOWN with Alt held, and so on.
// extended: one of the keys Windows marks so in lParam (the arrows, Home,
// End, Page Up and Down, Insert, Delete beside the numeric keypad).
void PressKey(HWND window, UINT virtualKey, bool down, bool repeat = false, bool extended = false);

// --- The message queue ---

// Posts a message as the system would; a null window makes it a thread
// message.
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Called each time PeekMessageA finds nothing, with the number of empty
// looks since the last ForgetAll (1, 2, ...): one a frame of a main loop. A
// hook may post; what it posts is found by a later PeekMessageA. After
// EmptyLookLimit empty looks the process ends with a message, so a loop
// that never ends fails instead of hanging.
void OnQueueEmpty(std::function<void(int emptyLooks)> hook);
constexpr int EmptyLookLimit = 10000;

// --- Windows, as the window manager would change them ---

struct WindowState {
    bool exists;
    bool visible;
    bool minimized;
    int clientWidth;
    int clientHeight;
    POINT position; // of the client area on the screen
};
WindowState StateOf(HWND window);
HWND ActiveWindow();
HWND FocusWindow();
// The live windows, oldest first.
std::vector<HWND> Windows();
void Minimize(HWND window);
void Restore(HWND window);
void Resize(HWND window, int width, int height);

// --- Message boxes ---

struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    int defaultButton; // 0 for the first
    int answer;
};
// The answer of the next box; a box with none scripted takes the answer
// given where no one can answer (OK for an OK box, No for a Yes/No question,
// Cancel where there is one).
void AnswerNextBox(int answer);
// Or the keys the user types into the next box, in order, until one
// answers it: virtual-key codes ('Y', VK_TAB, VK_RETURN, ...), WithShift(key)
// for a key with Shift held, FrameClose for the close button of its frame.
// A box with one button takes these too.
constexpr UINT FrameClose = 0x10000;
constexpr UINT WithShift(UINT key) {
    return key | 0x20000;
}
void TypeIntoNextBox(std::vector<UINT> keys);
// Every box shown since the last ForgetAll, in order.
const std::vector<Box>& Boxes();

// --- Display modes ---

struct DisplayMode {
    DWORD width;
    DWORD height;
    DWORD bits;
    DWORD frequency;
};
// The modes the display offers; the first is the desktop's own. Until set:
// 1024 x 768, 800 x 600 and 640 x 480, each at 16 and 32 bits, 60 Hz.
void OfferDisplayModes(std::vector<DisplayMode> modes);
// The mode the display is in now, and whether it is the desktop's own.
DisplayMode CurrentDisplayMode();
bool DisplayModeSwitched();

// --- What the core holds, for a test to see that nothing is left ---

// What GetModuleHandleA(NULL) gives.
HINSTANCE Instance();
// Windows, device contexts and rendering contexts alive.
int LiveObjectCount();
int ClassCount();
// The class registered under that name for the process's module, or null.
const WNDCLASSA* ClassNamed(const char* name);
HGLRC CurrentContext();
HDC CurrentDc();
// What a device context holds before a font is selected into it.
HGDIOBJ StockFont();
// The fonts CreateFontA made that are still alive (the stock font is not
// one), and the font a device context holds now (null for no such DC).
int LiveFontCount();
HGDIOBJ FontOf(HDC dc);
// The face name a live font was made with (cut as CreateFontA cuts it); ""
// for no such font.
std::string FaceOf(HGDIOBJ font);

// --- The rest ---

// ShowCursor's display counter.
int CursorCount();
// What OpenGL was asked to show: the buffer swaps on each window so far.
int SwapCount(HWND window);

// Ends what the program left as a new process would find it: every
// rendering context deleted, every window destroyed (sending what Windows
// sends), the queue emptied, the classes unregistered (compat's core, all at
// once); then the side's whole state: the display modes back to the table
// above and in the desktop's own, the cursor's counter at 0, and what
// ForgetAll forgets. Handles and atoms are never given out again, and fonts
// the program never deleted stay (LiveFontCount still counts them).
void StartAfresh();

// Forgets what a test scripted and what it recorded: the queue hook, the
// answers, the boxes, the keys, the empty looks. Objects the program made
// stay until it destroys them, as on Windows.
void ForgetAll();

} // namespace compat::null
