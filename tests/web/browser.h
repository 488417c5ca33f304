// The web page in headless Chromium, for the end-to-end tests: the driver
// (driver.mjs, over the DevTools protocol) runs as a child process, and each
// call here is one command to it. Pictures come back as the canvas's pixels,
// so the desktop programs' expected pictures apply unchanged.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

#include "tests/e2e/grab.h"
#include "tests/e2e/waiting.h"

namespace e2e {

struct Browser {
    pid_t pid = -1;
    int toDriver = -1;
    int fromDriver = -1;
    std::string pending; // read but not yet taken
    std::string workDir;
};

using Answer = std::map<std::string, std::string>;

// Starts the driver and opens the page, with `query` after its address
// ("?frame", say); with `refuseFullscreen` the browser refuses the page full
// screen. Empty on success, else what went wrong.
std::string OpenPage(Browser& browser, bool refuseFullscreen = false,
                     const std::string& query = "");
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
// The shown canvas's pixels; an empty image when there is none.
Image CanvasPicture(Browser& browser);
// Polls the picture until the condition holds; false on timeout.
bool WaitForCanvas(Browser& browser, const std::function<bool(const Image&)>& condition,
                   double timeoutSeconds = 30.0);
// Polls the page's state until the condition holds; false on timeout.
bool WaitForState(Browser& browser, const std::function<bool(const Answer&)>& condition,
                  double timeoutSeconds = 30.0);

// Where the page and the driver are, compiled in by CMake.
std::string PageFolder();

} // namespace e2e
