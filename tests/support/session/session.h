// One run of the program on its own screen, and the moves a person makes
// on it: read the menu, pick a row, enter a demo, type a key and watch the
// picture change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/session/grab.h"
#include "tests/support/session/picture.h"
#include "tests/support/session/process.h"
#include "tests/support/xvfb/waiting.h"
#include "tests/support/session/x_input.h"
#include "tests/support/xvfb/xvfb.h"

namespace e2e {

constexpr const char* kTitle = "Orvexa by Tamsworth";
// The title the window gets when a demo screen re-creates it.
constexpr const char* kDemoTitle = "Velmori by Tamsworth";

struct MenuRow {
    int row;
    const char* name; // short name, for pictures and test names
};
constexpr int kMenuCount = 11;
constexpr int kMenuColumn = 3;
extern const MenuRow kMenuRows[kMenuCount];
constexpr int kHelpRows[3] = {22, 23, 24};

struct Session {
    Screen screen;
    Program program;
    Window window = 0;
    Window focused = 0;
};

// Starts a screen of the given size and the program on it, and waits for
// its window and the menu. Empty on success.
std::string OpenSession(Session& session, Kind kind, int width, int height,
                        const std::vector<std::string>& arguments = {});
void CloseSession(Session& session);

Rect ClientArea(const Session& session);
Image Picture(const Session& session);
bool WaitForPicture(const Session& session, const std::function<bool(const Image&)>& condition,
                    double timeoutSeconds = kTimeout);

// Types one key into the window.
void Type(Session& session, unsigned long keysym);
// Types the key (with Ctrl held until then) and waits for the picture to
// change, which shows that a frame has taken it.
bool TypeAndWaitChange(Session& session, unsigned long keysym, bool ctrl = false);

// The menu row drawn yellow, or -1 when none or more than one is.
int HighlightedRow(const Image& image);
bool ShowsMenu(const Image& image);

// Moves the highlight one row at a time to `index`.
std::string SelectRow(Session& session, int index);
// Selects the row and presses Enter; waits until the menu is gone.
std::string EnterDemo(Session& session, int index);

// After the window was re-created: waits for the old one to go and a new one
// with the title to show, and makes it the session's window.
std::string AwaitNewWindow(Session& session, const std::string& title, Window old);

// Waits for a message box with the caption, other than `except`, and puts it
// in `box`. Empty on success; where the program says it could not show the
// box (the native program without the X server's core fonts), says so at
// once rather than after the whole wait.
std::string AwaitBox(Session& session, const std::string& caption, Window& box, Window except = 0);

} // namespace e2e
