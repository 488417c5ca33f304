// The web page in headless Chromium, for the end-to-end tests: the driver
// (driver.mjs, over the DevTools protocol) runs as a child process, and each
// call here is one command to it. Pictures come back as the canvas's pixels,
// so the desktop programs' expected pictures apply unchanged.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

#include "tests/support/session/grab.h"
#include "tests/support/xvfb/waiting.h"

namespace e2e {

struct Browser {
    pid_t pid = -1;
    int toDriver = -1;
    int fromDriver = -1;
    std::string pending; // read but not yet taken
    std::string workDir;
    std::string url; // the page's address, as opened
};

using Answer = std::map<std::string, std::string>;

// How a test opens the page.
struct Opening {
    std::string query;             // after the page's address ("?frame", say)
    bool refuseFullscreen = false; // the browser refuses the page full screen
    bool fromDisk = false;         // a file:// address rather than the served page
    std::string folder;            // the page's folder; empty: the built page
    std::string chromiumFlag;      // one more for Chromium ("--disable-webgl", say)
    bool scripts = true;           // false: the browser runs none of the page's
    std::string before;            // a script run before the page's own
    int width = 0;                 // the viewport's; 0: the usual desktop one
    bool touch = false;            // a touch screen (taps on the page's buttons)
    bool started = true;           // false: the page is not expected to show the program
};

// Starts the driver and opens the page. Empty on success, else what went
// wrong.
std::string OpenPage(Browser& browser, const Opening& opening = Opening{});
void ClosePage(Browser& browser);

// One command; the answer's "ok" is "true" on success, else "error" says why.
Answer Command(Browser& browser, const std::string& json);
// The page as a person sees it: the title, the program's window, a dialog.
Answer PageState(Browser& browser);

// A key typed by a person (a user gesture), Ctrl held or not, and another
// key held with it (a KeyboardEvent.code: "ControlRight", "ShiftLeft"); it
// returns once the frames after it have run.
std::string TypeKey(Browser& browser, unsigned long keysym, bool ctrl = false,
                    const char* held = nullptr);
// A key whose events say a modifier ("Control", "Meta") is held, where the
// page saw no key-down of the modifier: it was pressed before the page had
// the keyboard.
std::string TypeKeyHeldBefore(Browser& browser, unsigned long keysym, const char* modifier);
// A tap on the page's element, or a touch that starts and stays until it
// ends; each returns once the frames after it have run.
std::string Touch(Browser& browser, const std::string& selector, const char* phase = "tap");
// The shown canvas's pixels, at its own size; an empty image when there is
// none.
Image CanvasPicture(Browser& browser);
// Polls the picture until the condition holds; false on timeout.
bool WaitForCanvas(Browser& browser, const std::function<bool(const Image&)>& condition,
                   double timeoutSeconds = 30.0);
// Polls the page's state until the condition holds; false on timeout.
bool WaitForState(Browser& browser, const std::function<bool(const Answer&)>& condition,
                  double timeoutSeconds = 30.0);

// Where the page and its build are, compiled in by CMake.
std::string PageFolder();
std::string WebBuildFolder();

} // namespace e2e
