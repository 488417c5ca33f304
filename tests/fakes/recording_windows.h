// The recording and failure-injecting layer over compat's own Windows calls
// (its core on the null side), made from compat/win_calls.h: every call the
// program makes is appended to the call log (call_log.h) with its arguments
// in order (the form of call_arguments.h), then, unless FailCall scripted it
// to fail, goes on to compat. The linker sends the program's calls here
// (--wrap, one per call of the list); compat's calls among its own do not
// pass through. What Windows does is compat's: a test plays the user and
// reads the state through compat/null/null.h.
#pragma once

#include <string>

#include "compat/null/null.h"
#include "compat/windows.h"
#include "tests/fakes/call_arguments.h"

using call_arguments::Arg;

// Makes calls of `name` give their failure result without going on to
// compat. nth == 0: every call from now on; nth >= 1: only the nth call from
// now on (1 = the next). Calls that cannot fail are counted and go on.
void FailCall(const char* name, int nth = 0);

// The arguments of the last CreateWindowExA, whether it succeeded or not.
struct CreateWindowCall {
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
const CreateWindowCall& LastCreateWindow();
// The descriptor of the last ChoosePixelFormat.
const PIXELFORMATDESCRIPTOR& LastPixelFormatRequest();
// The font the last CreateFontA made (null if it failed), and how many
// CreateFontA made.
HFONT LastFontMade();
int FontsMade();

// Posts the message to the next window made, as soon as CreateWindowExA has
// made it: the keys a user presses while the program's window opens.
void PostToNextWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Forgets the failures, the counts, the last calls and what waits for the
// next window, and starts compat afresh (null::StartAfresh), so each test
// runs as in a new process. The call log is ClearCallLog's.
void ResetRecordingWindows();
