#include "tests/support/xvfb/xvfb.h"

#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tests/support/xvfb/child.h"
#include "tests/support/xvfb/waiting.h"

namespace e2e {

namespace {

// Windows come and go while we look at them; a vanished one is no error.
int IgnoreXError(::Display*, XErrorEvent*) {
    return 0;
}

// Closing the connection to a server already ended reads its end: no
// reason to say so, nor to end the process, as Xlib would.
int QuietIOError(::Display*) {
    return 0;
}
void CarryOn(::Display*, void*) {}

} // namespace

std::string StartScreen(Screen& screen, int width, int height, const ScreenOptions& options) {
    std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty())
        return "Xvfb is not installed (no Xvfb in PATH; tools/deps.sh installs it)";
    int fds[2];
    if (pipe(fds) != 0)
        return std::string("pipe: ") + std::strerror(errno);
    std::string size =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(options.depth);
    // -displayfd: the server picks a free display number and tells us, so
    // parallel tests never collide.
    std::vector<std::string> argv = {xvfb,        "-displayfd", std::to_string(fds[1]),
                                     "-screen",   "0",          size,
                                     "-nolisten", "tcp",        "-noreset"};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
    screen.pid = Spawn(argv, {}, "", "", fds[1]);
    close(fds[1]);
    std::string number;
    Clock::time_point start = Clock::now();
    while (number.find('\n') == std::string::npos && Since(start) < 30.0) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buffer[32];
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            number.append(buffer, static_cast<size_t>(n));
        }
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        StopScreen(screen);
        return "Xvfb did not start (no display number within 30 s)";
    }
    screen.number = std::atoi(number.c_str());
    XSetErrorHandler(IgnoreXError);
    std::string name = ":" + std::to_string(screen.number);
    screen.x = XOpenDisplay(name.c_str());
    if (!screen.x) {
        StopScreen(screen);
        return "cannot open display " + name;
    }
    int event = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(screen.x, &event, &errorBase, &major, &minor)) {
        StopScreen(screen);
        return "the X server has no XTest extension";
    }
    screen.width = DisplayWidth(screen.x, DefaultScreen(screen.x));
    screen.height = DisplayHeight(screen.x, DefaultScreen(screen.x));
    return "";
}

// The server goes first: closing the connection waits for the server's
// answer, which a hung server never gives. Then the connection, whose end
// the server's own has already come.
void StopScreen(Screen& screen) {
    if (screen.pid > 0) {
        kill(screen.pid, SIGTERM);
        if (WaitChild(screen.pid, 5.0) < 0)
            KillChild(screen.pid);
    }
    screen.pid = -1;
    if (screen.x) {
        XSetIOErrorExitHandler(screen.x, CarryOn, nullptr);
        const XIOErrorHandler before = XSetIOErrorHandler(QuietIOError);
        XCloseDisplay(screen.x);
        XSetIOErrorHandler(before);
    }
    screen.x = nullptr;
}

} // namespace e2e
