/*
 * Runs the program under test on a private X server and gives tests the means to drive and look at
 * it. StartScreen starts Xvfb and opens the connection that the window, input and grab functions
 * use; StartProgram then launches the native program, or the Windows one under Wine in a prefix
 * cloned from a shared template. Child processes start through Spawn and are reaped by WaitChild
 * or KillChild, so each pid must be waited for just once. Setup functions return an empty string
 * on success and otherwise a text saying what failed. Screen and Program hold the state, and
 * StopProgram and StopScreen release it and reset the handles, so a second stop does nothing more.
 */
#include "tests/e2e/harness.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Measured on the steady clock, so setting the system time cannot stretch or cut short a timeout.
double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Windows come and go while we look at them; a vanished one is no error.
int IgnoreXError(::Display*, XErrorEvent*) {
    // Xlib ignores the value; what counts is returning at all, because its default handler ends
    // the process. The failed call then reports through its own result, such as a zero status.
    return 0;
}

// Returns the first match in PATH order, or an empty string. Spawn uses execv, which does no PATH
// search, so bare program names have to go through here first.
std::string FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current directory, by old Unix custom.
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

// Variables set on top of the inherited environment, in the child only; the test's own environment
// stays as it was.
struct Environment {
    std::vector<std::pair<std::string, std::string>> set;
};

// Forks and execs; the child dies with us, so a killed test leaves nothing
// behind. Output goes to `logPath` (or nowhere).
pid_t Spawn(const std::vector<std::string>& argv, const Environment& env,
            const std::string& workDir, const std::string& logPath, int keepFd = -1) {
    // The parent gets the pid, or -1 when fork fails, and leaves here; everything below runs in
    // the child.
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A process group of its own keeps signals meant for the test's group, such as Ctrl-C at the
    // terminal, from reaching the child directly.
    setpgid(0, 0);
    // _exit rather than exit: the child holds copies of the parent's stdio buffers and exit
    // handlers, which must not run a second time. 126 reaches the caller as an ordinary exit
    // status from WaitChild.
    if (!workDir.empty() && chdir(workDir.c_str()) != 0)
        _exit(126);
    int out =
        open(logPath.empty() ? "/dev/null" : logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    int in = open("/dev/null", O_RDONLY);
    // Both streams share one open file in append mode, so output and errors land in the log in the
    // order they were written.
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    if (in >= 0)
        dup2(in, 0);
    // Drops the inherited descriptors: the X connection, pipe ends and the template's lock file. A
    // child that kept the lock's descriptor could hold the lock after the test had died. keepFd is
    // the one exception, which Xvfb needs for -displayfd.
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    for (const auto& [name, value] : env.set)
        setenv(name.c_str(), value.c_str(), 1);
    // The pointers lead into argv's own strings, which stay alive until execv replaces the
    // process; execv needs the closing null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. The parent sees status 127, as from a shell, and not an error
    // from Spawn.
    _exit(127);
}

// Waits for the child; returns its status, or -1 on timeout.
int WaitChild(pid_t pid, double timeoutSeconds) {
    // Polls with WNOHANG every 20 ms, since waitpid has no timeout of its own. On timeout the
    // child is still running and not reaped, so the caller has to wait again or kill it.
    Clock::time_point start = Clock::now();
    for (;;) {
        int raw = 0;
        pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(raw))
                return WEXITSTATUS(raw);
            // Death by signal is given as shells give it: SIGKILL, signal 9, becomes 137. Any
            // status of zero or more therefore means the child has ended and been reaped.
            if (WIFSIGNALED(raw))
                return 128 + WTERMSIG(raw);
            return -1;
        }
        if (done < 0)
            return -1;
        if (Since(start) > timeoutSeconds)
            return -1;
        Sleep(0.02);
    }
}

void KillChild(pid_t pid) {
    // The guard matters: kill with pid 0 would hit the test's own process group, and with -1 every
    // process the user may signal.
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    // Blocks until the killed child is reaped, so no zombie stays behind.
    waitpid(pid, nullptr, 0);
}

Environment WineEnvironment(const std::string& prefix, int displayNumber) {
    Environment env;
    env.set = {{"WINEPREFIX", prefix},
               {"WINEDEBUG", "-all"},
               // No Mono or Gecko installer dialog waiting for an answer,
               // and no menu entries for the user's desktop.
               {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},
               // Whatever else Wine makes for the desktop stays in the prefix.
               {"XDG_CONFIG_HOME", prefix + "/xdg/config"},
               {"XDG_DATA_HOME", prefix + "/xdg/data"},
               {"DISPLAY", ":" + std::to_string(displayNumber)}};
    return env;
}

int RunToEnd(const std::vector<std::string>& argv, const Environment& env, double timeoutSeconds) {
    pid_t pid = Spawn(argv, env, "", "");
    if (pid < 0)
        return -1;
    // A child that runs out of time is killed before the return, so on every path nothing is left
    // for the caller to wait for.
    int status = WaitChild(pid, timeoutSeconds);
    if (status < 0)
        KillChild(pid);
    return status;
}

// Each run gets its own prefix (and so its own wineserver), made in a blink
// from the template by hard links. Registry and other small files are
// copied, since Wine rewrites them; the big DLLs are only read.
std::string ClonePrefix(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        return "cannot create " + to + ": " + error.message();
    // The walk gives a directory before its contents, so each target's parent exists by the time
    // it is needed. Links to directories are not entered by default. An error in the walk ends the
    // loop and is reported after it.
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end;
         it.increment(error)) {
        const fs::directory_entry& entry = *it;
        // Lexically: resolving would follow the prefix's links out of it.
        fs::path relative = entry.path().lexically_relative(from);
        if (relative.empty() || *relative.begin() == "..")
            return "cannot clone " + entry.path().string();
        fs::path target = fs::path(to) / relative;
        fs::file_status status = entry.symlink_status();
        // Tested first and copied as a link, not as what it points to: a prefix holds links such
        // as its drive letters, which may lead far outside it.
        if (fs::is_symlink(status)) {
            fs::copy_symlink(entry.path(), target, error);
        } else if (fs::is_directory(status)) {
            fs::create_directory(target, error);
        } else if (fs::is_regular_file(status)) {
            // Above 65536 bytes a file is linked, at or below that it is copied; .reg files are
            // copied at any size. A linked file shares its contents with the template, so a write
            // to it in place would change every clone. Hard links also need the template and the
            // clone on one file system, else the error is returned.
            bool big = entry.file_size() > 64 * 1024 && entry.path().extension() != ".reg";
            if (big) {
                fs::create_hard_link(entry.path(), target, error);
            } else {
                fs::copy_file(entry.path(), target, error);
            }
        }
        if (error)
            return "cloning the Wine prefix at " + target.string() + ": " + error.message();
    }
    if (error)
        return "cloning the Wine prefix: " + error.message();
    return "";
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

const char* KindName(Kind kind) {
    return kind == Kind::Native ? "native" : "wine";
}

std::string NativeProgramPath() {
    // The install check runs the sessions with the installed program.
    const char* installed = std::getenv("ORVEXA_E2E_NATIVE_PROGRAM");
    // A variable that is set but empty counts as not set, and the path fixed at build time is
    // used.
    return installed != nullptr && *installed != '\0' ? installed : ORVEXA_E2E_NATIVE_PROGRAM;
}
std::string WindowsProgramPath() {
    return ORVEXA_E2E_WINDOWS_PROGRAM;
}
std::string WineTemplatePath() {
    return ORVEXA_E2E_WINE_TEMPLATE;
}

std::string StartScreen(Screen& screen, int width, int height) {
    std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty())
        return "Xvfb is not installed (no Xvfb in PATH; tools/deps.sh installs it)";
    int fds[2];
    if (pipe(fds) != 0)
        return std::string("pipe: ") + std::strerror(errno);
    std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -displayfd: the server picks a free display number and tells us, so
    // parallel tests never collide.
    screen.pid = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", size,
                        "-nolisten", "tcp", "-noreset"},
                       {}, "", "", fds[1]);
    // The parent must give up its copy of the write end: only then does read return 0 when Xvfb
    // dies early, instead of the loop waiting out the full 30 seconds.
    close(fds[1]);
    std::string number;
    Clock::time_point start = Clock::now();
    // The number may arrive in pieces, so it counts as complete only with its newline: "1" could
    // be the start of "12".
    while (number.find('\n') == std::string::npos && Since(start) < 30.0) {
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most 100 ms at a time, so the loop gets back to its 30 second limit even when
        // nothing is written.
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
    // Set before the connection is opened; the handler holds for the whole process and all its
    // displays.
    XSetErrorHandler(IgnoreXError);
    std::string name = ":" + std::to_string(screen.number);
    screen.x = XOpenDisplay(name.c_str());
    if (!screen.x) {
        StopScreen(screen);
        return "cannot open display " + name;
    }
    int event = 0, errorBase = 0, major = 0, minor = 0;
    // HoldKey sends its keys through XTest, so a server without it is refused here and not at the
    // first key press.
    if (!XTestQueryExtension(screen.x, &event, &errorBase, &major, &minor)) {
        StopScreen(screen);
        return "the X server has no XTest extension";
    }
    screen.width = DisplayWidth(screen.x, DefaultScreen(screen.x));
    screen.height = DisplayHeight(screen.x, DefaultScreen(screen.x));
    return "";
}

void StopScreen(Screen& screen) {
    // The connection is closed before the server goes: Xlib ends the process when it finds its
    // server gone. StartScreen also calls this on a half-started screen, hence the checks.
    if (screen.x)
        XCloseDisplay(screen.x);
    screen.x = nullptr;
    if (screen.pid > 0) {
        // SIGTERM first, so that Xvfb can remove its lock file and socket; SIGKILL only if it has
        // not ended within 5 seconds.
        kill(screen.pid, SIGTERM);
        if (WaitChild(screen.pid, 5.0) < 0)
            KillChild(screen.pid);
    }
    screen.pid = -1;
}

std::string EnsureWineTemplate() {
    std::string path = WineTemplatePath();
    if (path.empty())
        return "no Wine prefix template path was configured";
    std::string wine = FindInPath("wine");
    if (wine.empty())
        return "Wine is not installed (no wine in PATH; tools/deps.sh installs it)";
    fs::create_directories(fs::path(path).parent_path());
    int lock = open((path + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock < 0)
        return "cannot open the lock " + path + ".lock";
    // Tests running in parallel wait here while one of them builds the template; the others then
    // find system.reg and skip the build.
    flock(lock, LOCK_EX);
    std::string error;
    if (!fs::exists(fs::path(path) / "system.reg")) {
        std::string building = path + ".tmp";
        std::error_code ignored;
        // Clears what an interrupted build left, so wineboot starts from nothing.
        fs::remove_all(building, ignored);
        Screen screen;
        error = StartScreen(screen, 640, 480);
        if (error.empty()) {
            Environment env = WineEnvironment(building, screen.number);
            int status = RunToEnd({wine, "wineboot", "-i"}, env, 300.0);
            // A Windows machine has Times New Roman; here the metric twin
            // stands in for it, as it does for the native program.
            if (status == 0) {
                status =
                    RunToEnd({wine, "reg", "add", "HKCU\\Software\\Wine\\Fonts\\Replacements", "/v",
                              "Times New Roman", "/t", "REG_SZ", "/d", "Liberation Serif", "/f"},
                             env, 120.0);
            }
            std::string server = FindInPath("wineserver");
            // Wine's server outlives the commands and writes the registry out as it ends. Waiting
            // for it makes sure the files are complete before system.reg is looked for and the
            // directory is moved.
            if (!server.empty())
                RunToEnd({server, "-w"}, env, 120.0);
            StopScreen(screen);
            if (status != 0 || !fs::exists(fs::path(building) / "system.reg")) {
                error = "wineboot could not make a Wine prefix in " + building + " (status " +
                        std::to_string(status) + ")";
            } else {
                // Built under another name and renamed only when done, so a build cut off halfway
                // is not taken for a finished template.
                fs::rename(building, path, ignored);
                if (ignored)
                    error = "cannot move the new prefix into place: " + ignored.message();
            }
        }
    }
    flock(lock, LOCK_UN);
    close(lock);
    return error;
}

void RemoveWineTemplate() {
    std::string path = WineTemplatePath();
    if (path.empty())
        return;
    // Waits for a build in progress before deleting. Closing the descriptor releases the lock.
    int lock = open((path + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    std::error_code ignored;
    fs::remove_all(path, ignored);
    fs::remove_all(path + ".tmp", ignored);
    if (lock >= 0) {
        fs::remove(path + ".lock", ignored);
        close(lock);
    }
}

std::string StartProgram(Program& program, Kind kind, const Screen& screen,
                         const std::vector<std::string>& arguments) {
    // Forgets whatever the struct held without stopping it, so a program still running there must
    // go through StopProgram first.
    program = Program{};
    program.kind = kind;
    std::vector<std::string> argv;
    Environment env;
    if (kind == Kind::Native) {
        std::string path = NativeProgramPath();
        if (path.empty() || access(path.c_str(), X_OK) != 0) {
            return "the native program is missing at '" + path + "' (build the orvexa target)";
        }
        argv = {path};
        env.set = {{"DISPLAY", ":" + std::to_string(screen.number)}};
    } else {
        std::string path = WindowsProgramPath();
        if (path.empty() || access(path.c_str(), R_OK) != 0) {
            return "orvexa.exe is missing at '" + path +
                   "' (cmake --preset windows && cmake --build --preset windows, or set "
                   "ORVEXA_WINDOWS_EXE)";
        }
        std::string wine = FindInPath("wine");
        if (wine.empty())
            return "Wine is not installed (no wine in PATH; tools/deps.sh installs it)";
        std::string error = EnsureWineTemplate();
        if (!error.empty())
            return error;
        argv = {wine, path};
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    char dir[] = "/tmp/orvexa-e2e-XXXXXX";
    if (!mkdtemp(dir))
        return std::string("mkdtemp: ") + std::strerror(errno);
    // Recorded before the clone, so that after a failure below StopProgram can still find and
    // delete the directory.
    program.workDir = dir;
    if (kind == Kind::Wine) {
        program.prefix = program.workDir + "/prefix";
        std::string error = ClonePrefix(WineTemplatePath(), program.prefix);
        if (!error.empty())
            return error;
        env = WineEnvironment(program.prefix, screen.number);
    }
    program.pid = Spawn(argv, env, program.workDir, program.workDir + "/program.log");
    if (program.pid < 0)
        return std::string("fork: ") + std::strerror(errno);
    return "";
}

bool WaitExit(Program& program, double timeoutSeconds) {
    // Once reaped, the child cannot be waited for again, so its end is remembered and later calls
    // answer at once. A false return after a timeout leaves the program running, and the call may
    // be repeated.
    if (program.exited)
        return true;
    if (program.pid <= 0)
        return false;
    int status = WaitChild(program.pid, timeoutSeconds);
    if (status < 0)
        return false;
    program.exited = true;
    program.status = status;
    return true;
}

void StopProgram(Program& program) {
    if (program.pid > 0 && !program.exited) {
        KillChild(program.pid);
        program.exited = true;
        // -1 marks a program that was killed here; one that had ended by itself keeps its real
        // status.
        program.status = -1;
    }
    // Ends the prefix's server, and with it any Wine processes left over, before the directory
    // they use is deleted.
    if (!program.prefix.empty()) {
        std::string server = FindInPath("wineserver");
        Environment env;
        env.set = {{"WINEPREFIX", program.prefix}};
        if (!server.empty())
            RunToEnd({server, "-k"}, env, 20.0);
    }
    if (!program.workDir.empty()) {
        std::error_code ignored;
        fs::remove_all(program.workDir, ignored);
    }
    program.pid = -1;
    program.workDir.clear();
    program.prefix.clear();
}

std::string ProgramLog(const Program& program) {
    // The log lies in the work directory, which StopProgram deletes, so it has to be read before
    // that call.
    if (program.workDir.empty())
        return "";
    return ReadFile(program.workDir + "/program.log");
}

std::string WindowTitle(const Screen& screen, Window window) {
    Atom utf8 = XInternAtom(screen.x, "UTF8_STRING", False);
    Atom netName = XInternAtom(screen.x, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length limit counts 32-bit units, so up to 4096 bytes of title are read. A window
    // without the property yields type None, and the older WM_NAME is tried below.
    if (XGetWindowProperty(screen.x, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data)
        XFree(data);
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(screen.x, window, &name) && name)
            title = name;
        if (name)
            XFree(name);
    }
    return title;
}

std::vector<Window> FindWindows(const Screen& screen, const std::string& title) {
    std::vector<Window> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(screen.x, DefaultRootWindow(screen.x), &root, &parent, &children, &count)) {
        return found;
    }
    // Looks only at direct children of the root, which is where top-level windows sit as long as
    // no window manager wraps them in frames. Children come in stacking order, lowest first, and
    // the title must match exactly.
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(screen.x, children[i], &attributes))
            continue;
        if (attributes.map_state != IsViewable)
            continue;
        if (WindowTitle(screen, children[i]) == title)
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

Window WaitForWindow(const Screen& screen, const std::string& title, double timeoutSeconds,
                     Window except) {
    // Stays 0, which is no window, when the time runs out. `except` lets a caller wait for a
    // second window with the same title as one it already knows.
    Window result = 0;
    WaitUntil(
        [&] {
            for (Window w : FindWindows(screen, title)) {
                if (w != except) {
                    result = w;
                    return true;
                }
            }
            return false;
        },
        timeoutSeconds);
    return result;
}

bool WindowExists(const Screen& screen, Window window) {
    XWindowAttributes attributes;
    XSync(screen.x, False);
    // A window that is unmapped but not destroyed counts as gone too. For a destroyed one the call
    // returns 0, thanks to the error handler set in StartScreen.
    return XGetWindowAttributes(screen.x, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool WaitWindowGone(const Screen& screen, Window window, double timeoutSeconds) {
    return WaitUntil([&] { return !WindowExists(screen, window); }, timeoutSeconds);
}

Rect WindowRect(const Screen& screen, Window window) {
    Rect rect;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(screen.x, window, &attributes))
        return rect;
    Window child = 0;
    // An attribute's own x and y are relative to the parent; translating the window's origin gives
    // root coordinates, which Grab expects.
    XTranslateCoordinates(screen.x, window, DefaultRootWindow(screen.x), 0, 0, &rect.x, &rect.y,
                          &child);
    rect.width = attributes.width;
    rect.height = attributes.height;
    return rect;
}

void Focus(const Screen& screen, Window window) {
    XSetInputFocus(screen.x, window, RevertToPointerRoot, CurrentTime);
    // XSync waits until the server has handled the request, so keys sent next go to the new focus.
    XSync(screen.x, False);
}

void HoldKey(const Screen& screen, unsigned long keysym, bool down) {
    // Presses just the one key that carries the keysym, with no modifier: the keysyms for "a" and
    // "A" give the same key, so a capital needs Shift held down by a separate call.
    KeyCode code = XKeysymToKeycode(screen.x, keysym);
    XTestFakeKeyEvent(screen.x, code, down ? True : False, CurrentTime);
    XSync(screen.x, False);
}

void PressKey(const Screen& screen, unsigned long keysym) {
    HoldKey(screen, keysym, true);
    HoldKey(screen, keysym, false);
}

void SendDeleteWindow(const Screen& screen, Window window) {
    XEvent event;
    // Imitates a window manager's close button: the program is asked to close and may tidy up or
    // refuse, unlike with StopProgram. With an empty event mask the message goes to the client
    // that created the window.
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(screen.x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(screen.x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(screen.x, window, False, NoEventMask, &event);
    XSync(screen.x, False);
}

bool operator==(const Rgb& a, const Rgb& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string ToString(const Rgb& colour) {
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", colour.r, colour.g, colour.b);
    return text;
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    // The tolerance holds for each channel separately and includes its limit: with 5, values of
    // 100 and 105 are near, 100 and 106 are not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool Lit(const Rgb& colour) {
    // One channel above 40 is enough: (41,0,0) is lit, (40,40,40) is not.
    return colour.r > 40 || colour.g > 40 || colour.b > 40;
}

Rgb At(const Image& image, int x, int y) {
    // Outside the picture the answer is a colour no pixel can have; it is not Lit, and callers can
    // tell it by its negative channels.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return Rgb{-1, -1, -1};
    return image
        .pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

namespace {

int Shift(unsigned long mask) {
    int shift = 0;
    // The test for zero comes first, as an empty mask would otherwise shift forever. 0xFF00 gives
    // 8.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

int Channel(unsigned long pixel, unsigned long mask) {
    if (!mask)
        return 0;
    // Scales any channel width to 0..255: with the five-bit mask 0xF800 the largest value is 31,
    // so 31 becomes 255 and 16 becomes 16 * 255 / 31 = 131.
    unsigned long value = (pixel & mask) >> Shift(mask);
    unsigned long max = mask >> Shift(mask);
    return static_cast<int>(value * 255 / max);
}

} // namespace

Image Grab(const Screen& screen, const Rect& area) {
    Image image;
    // Clipped to the screen, because XGetImage fails for an area reaching past the root window. An
    // area wholly outside gives an empty picture.
    int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    int x1 = std::min(area.x + area.width, screen.width);
    int y1 = std::min(area.y + area.height, screen.height);
    if (x1 <= x0 || y1 <= y0)
        return image;
    XImage* shot =
        XGetImage(screen.x, DefaultRootWindow(screen.x), x0, y0, static_cast<unsigned>(x1 - x0),
                  static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    if (!shot)
        return image;
    // The picture keeps the size asked for, and parts off the screen stay at the default colour.
    // With area.x = -10 and width 100, x0 is 0 and the screen's first column lands in picture
    // column 10, so positions in a window stay true when it hangs over the edge.
    image.width = area.width;
    image.height = area.height;
    image.pixels.assign(static_cast<size_t>(area.width) * static_cast<size_t>(area.height), Rgb{});
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            unsigned long p = XGetPixel(shot, x - x0, y - y0);
            image.pixels[static_cast<size_t>(y - area.y) * static_cast<size_t>(area.width) +
                         static_cast<size_t>(x - area.x)] =
                Rgb{Channel(p, shot->red_mask), Channel(p, shot->green_mask),
                    Channel(p, shot->blue_mask)};
        }
    }
    XDestroyImage(shot);
    return image;
}

Image GrabStable(const Screen& screen, const Rect& area, double timeoutSeconds) {
    Image last = Grab(screen, area);
    int same = 0;
    Clock::time_point start = Clock::now();
    while (same < 2 && Since(start) < timeoutSeconds) {
        Sleep(0.03);
        Image next = Grab(screen, area);
        // Two equal comparisons in a row, so three identical shots at least 30 ms apart, count as
        // stable; any change starts the count again. When time runs out the latest shot is
        // returned just the same, with no sign that it was still changing.
        same = next.pixels == last.pixels ? same + 1 : 0;
        last = std::move(next);
    }
    return last;
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // Declared before setjmp, so that a libpng error jumping back there does not skip the vector's
    // destructor.
    std::vector<png_byte> row(static_cast<size_t>(image.width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns nonzero; a failure
    // in any png call below ends up in this clean-up.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgb c = At(image, x, y);
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<png_byte>(c.r);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(c.g);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(c.b);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

bool WaitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    Clock::time_point start = Clock::now();
    for (;;) {
        // Checked before the clock, so the condition is tried at least once even with a timeout of
        // 0, and once more after the last sleep.
        if (condition())
            return true;
        if (Since(start) > timeoutSeconds)
            return false;
        Sleep(0.02);
    }
}

} // namespace e2e
