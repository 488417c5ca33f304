// A private Xvfb: its own display number, so that tests in parallel never
// share a screen. The one launcher of the X server for the tests, the tour
// and the benchmarks; it goes with the process that started it, and
// StopScreen ends it within a few seconds whatever it is doing.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

// A private Xvfb with one screen of the given size.
struct Screen {
    pid_t pid = -1;
    int number = -1;
    ::Display* x = nullptr;
    int width = 0;
    int height = 0;
};

// How the server differs from the usual one: its depth, and arguments
// that take something away from it (an extension, say).
struct ScreenOptions {
    int depth = 24;
    std::vector<std::string> arguments;
};

// Empty on success, else what went wrong.
std::string StartScreen(Screen& screen, int width, int height, const ScreenOptions& options = {});
void StopScreen(Screen& screen);

// An area of the screen, in root coordinates.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace e2e
