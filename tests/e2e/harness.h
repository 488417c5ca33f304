// Drives the real program on a private virtual X display: starts Xvfb and
// the program (native, or orvexa.exe under Wine), finds its windows, types
// keys through XTest, reads the screen back and saves pictures.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

enum class Kind { Native, Wine };
const char* KindName(Kind kind);

// Paths compiled in by CMake; empty when the build does not know them.
std::string NativeProgramPath();
std::string WindowsProgramPath();
std::string WineTemplatePath();

// A private Xvfb with one screen of the given size.
struct Screen {
    pid_t pid = -1;
    int number = -1;
    ::Display* x = nullptr;
    int width = 0;
    int height = 0;
};

// Empty on success, else what went wrong.
std::string StartScreen(Screen& screen, int width, int height);
void StopScreen(Screen& screen);

// One run of the program.
struct Program {
    Kind kind = Kind::Native;
    pid_t pid = -1;
    std::string workDir; // private temp dir: the log, and Wine's prefix
    std::string prefix;  // Wine only
    bool exited = false;
    int status = -1; // exit status, or 128 + signal
};

// `arguments` follow the program's name on its command line.
std::string StartProgram(Program& program, Kind kind, const Screen& screen,
                         const std::vector<std::string>& arguments = {});
// True once the process has ended (status filled in) within the timeout.
bool WaitExit(Program& program, double timeoutSeconds);
// Ends whatever is left of the run and removes its temp dir.
void StopProgram(Program& program);
std::string ProgramLog(const Program& program);

// Makes the shared Wine prefix template once (serialised by a lock file).
std::string EnsureWineTemplate();
void RemoveWineTemplate();

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Mapped top-level windows whose WM_NAME or _NET_WM_NAME equals the title.
std::vector<Window> FindWindows(const Screen& screen, const std::string& title);
// Waits for exactly one such window other than `except`; 0 on timeout.
Window WaitForWindow(const Screen& screen, const std::string& title, double timeoutSeconds,
                     Window except = 0);
bool WindowExists(const Screen& screen, Window window);
bool WaitWindowGone(const Screen& screen, Window window, double timeoutSeconds);
std::string WindowTitle(const Screen& screen, Window window);
// The window's area relative to the root: for these undecorated windows
// that is the client area.
Rect WindowRect(const Screen& screen, Window window);

// Gives the window the keyboard focus, as a window manager would on a click.
void Focus(const Screen& screen, Window window);
void PressKey(const Screen& screen, unsigned long keysym);
void HoldKey(const Screen& screen, unsigned long keysym, bool down);
// What a window manager sends when the user closes the window.
void SendDeleteWindow(const Screen& screen, Window window);

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};
bool operator==(const Rgb& a, const Rgb& b);
std::string ToString(const Rgb& colour);
// Within `tolerance` in each channel (a 16-bit format rounds colours).
bool Near(const Rgb& a, const Rgb& b, int tolerance = 12);
bool Lit(const Rgb& colour);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};
Rgb At(const Image& image, int x, int y);

Image Grab(const Screen& screen, const Rect& area);
// Grabs until three grabs in a row are the same.
Image GrabStable(const Screen& screen, const Rect& area, double timeoutSeconds);
bool SavePng(const Image& image, const std::string& path);

// Polls the condition until it holds; false on timeout.
bool WaitUntil(const std::function<bool()>& condition, double timeoutSeconds);

// Slow for Wine: its first key and each new window take a moment.
constexpr double kTimeout = 30.0;

} // namespace e2e
