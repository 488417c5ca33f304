// The X server under SDL's X11 video, watched from the first window on:
// compat's own X error and I/O error handlers, so a lost connection or a
// refused request ends the program at once with one line and status 1
// (never into exit handlers that would spin or abort on the dead
// connection); a window of ours destroyed by another client taken as its
// close; errors raised while a window or context is made turned into that
// call's failure; the colormaps and GL library SDL would leave behind
// released. It refuses nothing: what Xlib reports is what it acts on.
#include "compat/sdl/x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <pthread.h>

#include <cstdio>
#include <cstring>

namespace compat {

namespace {

Display* display = nullptr;

// --- Windows and what SDL leaves of them -------------------------------

struct Watched {
    unsigned long xid;
    uint32_t sdlId;
    Colormap colormap;
    bool gone;
    bool reported;
};
constexpr int MaxWatched = 16;
Watched watched[MaxWatched];
int watchedCount = 0;

// Windows another client destroyed, for the errors still on their way
// after compat has let go of them.
constexpr int MaxGone = 32;
unsigned long goneIds[MaxGone];
int goneNext = 0;

bool IsGone(unsigned long xid) {
    for (const unsigned long id : goneIds) {
        if (id != 0 && id == xid) {
            return true;
        }
    }
    return false;
}

// True where the id is a window of ours, now marked destroyed.
bool MarkGone(unsigned long xid) {
    for (int i = 0; i < watchedCount; ++i) {
        if (watched[i].xid == xid) {
            watched[i].gone = true;
            if (!IsGone(xid)) {
                goneIds[goneNext] = xid;
                goneNext = (goneNext + 1) % MaxGone;
            }
            return true;
        }
    }
    return false;
}

// --- Writing the one line before the end ------------------------------

// From a handler: no stdio, whose lock the interrupted code may hold.
void WriteLine(const char* text) {
    char line[512];
    const int length = snprintf(line, sizeof line, "%s: %s\n", program_invocation_short_name, text);
    if (length > 0) {
        const size_t size = static_cast<size_t>(length) < sizeof line ? static_cast<size_t>(length)
                                                                      : sizeof line - 1;
        ssize_t written = write(STDERR_FILENO, line, size);
        (void)written;
    }
}

// Extension names by major opcode, read while the connection is sound, to
// name a failed request the way Xlib's own message does.
constexpr int FirstExtensionOpcode = 128;
char extensionNames[128][32];

void ReadExtensionNames() {
    int count = 0;
    char** names = XListExtensions(display, &count);
    for (int i = 0; i < count; ++i) {
        int major = 0;
        int event = 0;
        int error = 0;
        if (XQueryExtension(display, names[i], &major, &event, &error) &&
            major >= FirstExtensionOpcode && major < FirstExtensionOpcode + 128) {
            snprintf(extensionNames[major - FirstExtensionOpcode], sizeof extensionNames[0], "%s",
                     names[i]);
        }
    }
    if (names != nullptr) {
        XFreeExtensionList(names);
    }
}

// "BadValue (integer parameter out of range for operation) in X_GLXCreateContext"
void DescribeError(Display* d, const XErrorEvent* error, char* text, size_t size) {
    char what[160] = "";
    XGetErrorText(d, error->error_code, what, sizeof what);
    char number[48];
    char request[96] = "";
    if (error->request_code < FirstExtensionOpcode) {
        snprintf(number, sizeof number, "%d", error->request_code);
        XGetErrorDatabaseText(d, "XRequest", number, "", request, sizeof request);
    } else if (extensionNames[error->request_code - FirstExtensionOpcode][0] != '\0') {
        snprintf(number, sizeof number, "%s.%d",
                 extensionNames[error->request_code - FirstExtensionOpcode], error->minor_code);
        XGetErrorDatabaseText(d, "XRequest", number, number, request, sizeof request);
    }
    if (request[0] == '\0') {
        snprintf(request, sizeof request, "request %d.%d", error->request_code, error->minor_code);
    }
    snprintf(text, size, "%s in %s", what, request);
}

// --- The box's process --------------------------------------------------

// What the box's process and the program both see.
struct BoxShared {
    volatile sig_atomic_t pid;
    volatile sig_atomic_t end; // a BoxEnd
    volatile sig_atomic_t askedToEnd;
};
BoxShared* shared = nullptr;
bool forkingBox = false;
bool boxProcess = false;
pid_t programPid = 0;

constexpr int EndSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction before[3];

void EndBoxFromChild(BoxEnd end) {
    shared->end = static_cast<sig_atomic_t>(end);
    _exit(1);
}

[[noreturn]] void LostServer() {
    char text[160];
    snprintf(text, sizeof text, "lost the connection to the X server %s; ending",
             display != nullptr ? DisplayString(display) : "");
    WriteLine(text);
    _exit(1);
}

// --- Xlib's handlers -----------------------------------------------------

bool trapping = false;
bool trapped = false;
XErrorEvent trappedError; // described at the trap's end, its display known by then

int OnXError(Display* d, XErrorEvent* error) {
    if (boxProcess) {
        // The box's window went; it can draw no more, as if closed.
        EndBoxFromChild(BoxEnd::Closed);
    }
    if (trapping) {
        if (!trapped) {
            trapped = true;
            trappedError = *error;
        }
        return 0;
    }
    if (IsGone(error->resourceid)) {
        return 0;
    }
    // A window of ours that another client destroyed: requests already on
    // their way to it fail; its close follows.
    const bool windowError = error->error_code == BadWindow || error->error_code == BadDrawable ||
                             error->error_code >= FirstExtensionOpcode;
    if (windowError && MarkGone(error->resourceid)) {
        return 0;
    }
    char text[320];
    DescribeError(d, error, text, sizeof text);
    char line[400];
    snprintf(line, sizeof line, "the X server refused a request: %s; ending", text);
    WriteLine(line);
    _exit(1);
}

int OnXIoError(Display*) {
    if (boxProcess) {
        EndBoxFromChild(BoxEnd::ServerLost);
    }
    LostServer();
}

void OnEndSignal(int signal) {
    int which = 0;
    while (EndSignals[which] != signal) {
        ++which;
    }
    const struct sigaction& old = before[which];
    if (old.sa_handler == SIG_IGN) {
        return;
    }
    shared->askedToEnd = 1;
    if (shared->pid > 0) {
        kill(shared->pid, SIGKILL);
    }
    // Then as without a box: the handler the program had, or the default.
    if (old.sa_handler == SIG_DFL) {
        sigaction(signal, &old, nullptr);
        raise(signal);
    } else if ((old.sa_flags & SA_SIGINFO) == 0) {
        old.sa_handler(signal);
    }
}

void ChildOfFork() {
    if (!forkingBox) {
        return;
    }
    forkingBox = false;
    boxProcess = true;
    // The box goes when the program goes, even by SIGKILL.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != programPid || shared->askedToEnd != 0) {
        _exit(1);
    }
    for (const int signal : EndSignals) {
        ::signal(signal, SIG_DFL);
    }
    shared->pid = getpid();
}

} // namespace

void WatchXServer() {
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIoError);
    if (shared == nullptr) {
        void* page = mmap(nullptr, sizeof(BoxShared), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED) {
            shared = static_cast<BoxShared*>(page);
            pthread_atfork(nullptr, nullptr, ChildOfFork);
        }
    }
}

void WatchXWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    if (display == nullptr) {
        display = info.info.x11.display;
        ReadExtensionNames();
    }
    XWindowAttributes attributes;
    Colormap colormap = 0;
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) != 0 &&
        attributes.colormap != DefaultColormapOfScreen(attributes.screen)) {
        colormap = attributes.colormap;
    }
    if (watchedCount < MaxWatched) {
        watched[watchedCount++] =
            Watched{info.info.x11.window, SDL_GetWindowID(window), colormap, false, false};
    }
}

void DestroyXWindow(SDL_Window* window) {
    const uint32_t id = SDL_GetWindowID(window);
    Colormap colormap = 0;
    for (int i = 0; i < watchedCount; ++i) {
        if (watched[i].sdlId == id) {
            colormap = watched[i].colormap;
            watched[i] = watched[--watchedCount];
            break;
        }
    }
    SDL_DestroyWindow(window);
    if (colormap != 0) {
        // Where SDL frees it after all, the second free is refused, harmlessly.
        TrapXErrors();
        XFreeColormap(display, colormap);
        char ignored[8];
        EndXErrorTrap(ignored, sizeof ignored);
    }
}

uint32_t TakeGoneXWindow() {
    for (int i = 0; i < watchedCount; ++i) {
        if (watched[i].gone && !watched[i].reported) {
            watched[i].reported = true;
            return watched[i].sdlId;
        }
    }
    return 0;
}

void ReadSysWmEvent(const SDL_Event& event) {
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (message->subsystem == SDL_SYSWM_X11 && message->msg.x11.event.type == DestroyNotify) {
        MarkGone(message->msg.x11.event.xdestroywindow.window);
    }
}

void TrapXErrors() {
    trapping = true;
    trapped = false;
}

bool EndXErrorTrap(char* reason, size_t size) {
    if (display != nullptr) {
        XSync(display, False);
    }
    trapping = false;
    reason[0] = '\0';
    if (trapped) {
        DescribeError(trappedError.display, &trappedError, reason, size);
    }
    return trapped;
}

void BeginBox(bool forks) {
    if (shared == nullptr) {
        return;
    }
    shared->pid = 0;
    shared->end = static_cast<sig_atomic_t>(BoxEnd::Answered);
    programPid = getpid();
    forkingBox = forks;
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) {
        sigaction(EndSignals[i], &action, &before[i]);
    }
}

BoxEnd EndBox() {
    if (shared == nullptr) {
        return BoxEnd::Answered;
    }
    forkingBox = false;
    for (int i = 0; i < 3; ++i) {
        sigaction(EndSignals[i], &before[i], nullptr);
    }
    const auto end = static_cast<BoxEnd>(shared->end);
    if (end == BoxEnd::ServerLost) {
        LostServer();
    }
    return shared->askedToEnd != 0 ? BoxEnd::Signalled : end;
}

bool AskedToEnd() {
    return shared != nullptr && shared->askedToEnd != 0;
}

} // namespace compat
