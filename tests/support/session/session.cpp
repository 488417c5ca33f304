/*
 * Drives one run of the program as a user would, sending keys and judging the result from grabbed
 * pixels. OpenSession brings up the screen, the program and the menu; the other calls work on that
 * Session until CloseSession. Keys go to session.window, which AwaitNewWindow replaces when the
 * program makes a new one. Waits are bounded, and a timeout comes back as an error text or as
 * false.
 */
#include "tests/support/session/session.h"

#include <X11/keysym.h>

namespace e2e {

// Functions that take or return a menu index mean the position in this table, not the text row:
// index 4 is drawn on text row 10. Text rows 5, 9, 13 and 17 hold no entry.
const MenuRow kMenuRows[kMenuCount] = {
    {4, "exit"},
    {6, "square-polygon-persp"},
    {7, "cube-polygon-persp"},
    {8, "airplane-polygon-persp"},
    {10, "square-polygon-ortho"},
    {11, "cube-polygon-ortho"},
    {12, "airplane-polygon-ortho"},
    {14, "square-wire-frame"},
    {15, "cube-wire-frame"},
    {16, "airplane-wire-frame"},
    {18, "instructions"},
};

// On failure, whatever was started stays in the session, so CloseSession is due then too.
std::string OpenSession(Session& session, Kind kind, int width, int height,
                        const std::vector<std::string>& arguments) {
    std::string error = StartScreen(session.screen, width, height);
    if (!error.empty())
        return error;
    error = StartProgram(session.program, kind, session.screen, arguments);
    if (!error.empty())
        return error;
    session.window = WaitForWindow(session.screen, kTitle, kTimeout);
    if (!session.window) {
        // A zero timeout only looks whether the program has ended, so that the message can give
        // its status.
        WaitExit(session.program, 0.0);
        std::string how = session.program.exited
                              ? "it ended with status " + std::to_string(session.program.status)
                              : "it is still running";
        return std::string("no window titled \"") + kTitle + "\" appeared (" + how +
               "); its output:\n" + ProgramLog(session.program);
    }
    if (!WaitForPicture(session, ShowsMenu))
        return "the window never showed the menu";
    return "";
}

// The program goes first, as it is a client of the screen's X server.
void CloseSession(Session& session) {
    StopProgram(session.program);
    StopScreen(session.screen);
    session.window = 0;
    session.focused = 0;
}

Rect ClientArea(const Session& session) {
    return WindowRect(session.screen, session.window);
}

Image Picture(const Session& session) {
    return GrabStable(session.screen, ClientArea(session), 5.0);
}

bool WaitForPicture(const Session& session, const std::function<bool(const Image&)>& condition,
                    double timeoutSeconds) {
    return WaitUntil([&] { return condition(Grab(session.screen, ClientArea(session))); },
                     timeoutSeconds);
}

namespace {

// Sets the focus once per window. After AwaitNewWindow the two fields differ, so the next key
// moves the focus to the new window.
void FocusSession(Session& session) {
    if (session.focused == session.window)
        return;
    Focus(session.screen, session.window);
    session.focused = session.window;
}

} // namespace

void Type(Session& session, unsigned long keysym) {
    FocusSession(session);
    PressKey(session.screen, keysym);
}

bool TypeAndWaitChange(Session& session, unsigned long keysym, bool ctrl) {
    FocusSession(session);
    // Taken before the key goes out, and at rest if possible: any differing pixel counts as a
    // change, including one the key did not cause.
    Image before = Picture(session);
    // Ctrl is read when a frame takes the key, so it stays down until then.
    if (ctrl)
        HoldKey(session.screen, XK_Control_L, true);
    PressKey(session.screen, keysym);
    bool changed = WaitForPicture(
        session, [&](const Image& now) { return now.pixels != before.pixels; }, kTimeout);
    // Released after a timeout too, or Ctrl would stay down for later keys.
    if (ctrl)
        HoldKey(session.screen, XK_Control_L, false);
    return changed;
}

int HighlightedRow(const Image& image) {
    int found = -1;
    for (int i = 0; i < kMenuCount; ++i) {
        Ink ink = TextInk(image, kMenuColumn, kMenuRows[i].row, colour::kYellow);
        if (ink.matching < 20)
            continue;
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

bool ShowsMenu(const Image& image) {
    return TextInk(image, kMenuColumn, kHelpRows[0], colour::kWhite).matching > 50;
}

// Looks at the picture before each key, so it can start from any highlighted row and sends nothing
// when `index` is already lit.
std::string SelectRow(Session& session, int index) {
    for (int step = 0; step <= kMenuCount; ++step) {
        int current = HighlightedRow(Picture(session));
        if (current < 0)
            return "no single menu row is highlighted";
        if (current == index)
            return "";
        // Takes the shorter way round, relying on the menu to wrap at its ends. From 1 to 9 the
        // distance down is (9 - 1 + 11) % 11 = 8, more than 5, so it goes up: 0, 10, 9.
        bool down = (index - current + kMenuCount) % kMenuCount <= kMenuCount / 2;
        int next = (current + (down ? 1 : kMenuCount - 1)) % kMenuCount;
        Type(session, down ? XK_Down : XK_Up);
        // Waiting for each step keeps a second key from being sent before the first has shown its
        // effect.
        if (!WaitForPicture(session, [&](const Image& i) { return HighlightedRow(i) == next; })) {
            return "the highlight did not move from row " + std::to_string(current) + " to row " +
                   std::to_string(next);
        }
    }
    return "the highlight never reached row " + std::to_string(index);
}

std::string EnterDemo(Session& session, int index) {
    std::string error = SelectRow(session, index);
    if (!error.empty())
        return error;
    Type(session, XK_Return);
    if (!WaitForPicture(session, [](const Image& i) { return !ShowsMenu(i); })) {
        return "Enter on row " + std::to_string(index) + " left the menu on the screen";
    }
    return "";
}

// The old window has to be gone first. session.window changes only on success, so after an error
// it still holds its earlier value.
std::string AwaitNewWindow(Session& session, const std::string& title, Window old) {
    if (!WaitWindowGone(session.screen, old, kTimeout))
        return "the old window stayed";
    Window window = WaitForWindow(session.screen, title, kTimeout, old);
    if (!window)
        return "no new window titled \"" + title + "\" appeared";
    session.window = window;
    return "";
}

// What compat writes when it cannot show a box.
constexpr const char* kUnshownBox = "compat: MessageBoxA: ";

// Each round looks for the window first and then for the program's message in its log, so a box
// that is found wins over a logged failure.
std::string AwaitBox(Session& session, const std::string& caption, Window& box, Window except) {
    box = 0;
    std::string unshown;
    WaitUntil(
        [&] {
            for (Window w : FindWindows(session.screen, caption)) {
                if (w != except) {
                    box = w;
                    return true;
                }
            }
            const std::string log = ProgramLog(session.program);
            const size_t at = log.find(kUnshownBox);
            if (at != std::string::npos) {
                // Keeps just that line. If its newline is not written yet, the length is huge and
                // substr stops at the end of the log.
                unshown = log.substr(at, log.find('\n', at) - at);
                return true;
            }
            return false;
        },
        kTimeout);
    if (box != 0)
        return "";
    if (!unshown.empty()) {
        return "the box \"" + caption + "\" could not be shown (" + unshown +
               "): the message box draws with the X server's core fonts, the misc fonts of "
               "Debian's xfonts-base; is it installed? bash tools/deps.sh installs it";
    }
    return "no box titled \"" + caption + "\" appeared";
}

} // namespace e2e
