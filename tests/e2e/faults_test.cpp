// The native program when its display fails it: the X server gone at any
// moment, its windows destroyed or its connection cut by another client, a
// display without the GL its window needs, end signals while a box is up.
// Each ends the program promptly with the status and the line a person
// expects, and leaves no window and no process behind.
#include <X11/keysym.h>
#include <dirent.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/fixture.h"
// After the fixture: gtest before Xlib's macros, Xlib before XRes.
#include <X11/extensions/XRes.h>

namespace e2e {
namespace {

constexpr const char* kLostServer = "orvexa: lost the connection to the X server";
constexpr const char* kRefusedRequest = "orvexa: the X server refused a request";
// The end of a lost display: Xlib's convention.
constexpr int kLostStatus = 1;
// How soon the program must be gone once the fault has happened.
constexpr double kPrompt = 1.0;

// The live processes of a group: a zombie has ended, whenever the process
// it now belongs to (init) reaps it.
int LiveInGroup(pid_t group) {
    int live = 0;
    DIR* proc = opendir("/proc");
    if (!proc)
        return -1;
    while (const dirent* entry = readdir(proc)) {
        std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
        std::string stat;
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || !std::getline(in, stat))
            continue;
        // pid (comm) state ppid pgrp ...: the name may hold anything but ')'.
        std::istringstream after(stat.substr(stat.rfind(')') + 1));
        char state = 0;
        long ppid = 0;
        long pgrp = 0;
        after >> state >> ppid >> pgrp;
        if (pgrp == group && state != 'Z' && state != 'X')
            ++live;
    }
    closedir(proc);
    return live;
}

// Nothing the program started is left (the harness starts it as a group's
// leader).
bool GroupGone(pid_t group) {
    return WaitUntil([&] { return LiveInGroup(group) == 0; }, kPrompt);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A session on a screen made with these options, the program's environment
// given these extra variables; no wait for the menu.
std::string StartOn(Session& session, const ScreenOptions& options, const Environment& extra) {
    std::string error = StartScreen(session.screen, 1024, 768, options);
    if (!error.empty())
        return error;
    return StartProgram(session.program, Kind::Native, session.screen, {}, extra);
}

class FaultTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (HasFailure())
            std::printf("program output:\n%s\n", ProgramLog(session.program).c_str());
        CloseSession(session);
    }

    // The X server dies under the program: the harness's own connection
    // goes with it and must not be used again.
    void KillServer() {
        kill(session.screen.pid, SIGKILL);
        WaitChild(session.screen.pid, 5.0);
        session.screen.pid = -1;
        session.screen.x = nullptr; // closing it would end the test on Xlib's I/O error
    }

    // Ends within kPrompt of now with the status; no process left.
    void ExpectEnd(int status, const char* what) {
        const Clock::time_point start = Clock::now();
        ASSERT_TRUE(WaitExit(session.program, 10.0)) << what << ": the program never ended";
        const double took = Since(start);
        std::printf("%s: ended %.3f s after the fault, status %d\n", what, took,
                    session.program.status);
        EXPECT_LE(took, kPrompt) << what;
        EXPECT_EQ(session.program.status, status) << what;
        EXPECT_TRUE(GroupGone(session.program.pid)) << what << ": a process of it is left";
    }

    Session session;
};

// --- The display window's open on a display that cannot give it GL -------

// The refused call is the failing step of the open, so the box is the one
// for that step; the box text is what the program shows for it.
struct OpenFailure {
    const char* name;
    ScreenOptions screen;
    std::vector<std::pair<std::string, std::string>> environment;
    const char* refusal; // compat's line for the refused call
    const char* box;     // the box the step gives, for the reader
};

const OpenFailure kOpenFailures[] = {
    // GLX present, Mesa's drivers missing: no context can be made.
    {"NoGlDriver",
     {},
     {{"LIBGL_DRIVERS_PATH", "/nonexistent"}},
     "compat: wglCreateContext: ",
     "Can't Create A GL Rendering Context."},
    // No GLX at all: no pixel format fits the window.
    {"NoGlx",
     {24, {"-extension", "GLX"}},
     {},
     "compat: ChoosePixelFormat: ",
     "Can't Find A Suitable PixelFormat."},
    // An 8-bit pseudo-colour screen: no RGBA visual (Xvfb offers no GLX there).
    {"PseudoColourScreen",
     {8, {}},
     {},
     "compat: ChoosePixelFormat: ",
     "Can't Find A Suitable PixelFormat."},
};

void PrintTo(const OpenFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class OpenFailureTest : public FaultTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailureTest, TheStepsBoxThenStatusZero) {
    const OpenFailure& failure = GetParam();
    ASSERT_EQ(StartOn(session, failure.screen, Environment{failure.environment}), "");
    Window box = 0;
    ASSERT_EQ(AwaitBox(session, "ERROR", box), "") << "the box \"" << failure.box << "\"";
    const std::string log = ProgramLog(session.program);
    EXPECT_TRUE(Contains(log, failure.refusal)) << "the step refused: " << failure.refusal;
    EXPECT_FALSE(Contains(log, "X Error")) << "Xlib's own end";
    EXPECT_FALSE(Contains(log, kRefusedRequest));
    Focus(session.screen, box);
    PressKey(session.screen, XK_Return);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
    EXPECT_TRUE(GroupGone(session.program.pid));
    EXPECT_TRUE(MappedWindows(session.screen).empty()) << "a window is left on the screen";
}

INSTANTIATE_TEST_SUITE_P(Displays, OpenFailureTest, ::testing::ValuesIn(kOpenFailures),
                         [](const ::testing::TestParamInfo<OpenFailure>& param) {
                             return std::string(param.param.name);
                         });

// --- An X server without the core fonts ----------------------------------

// The boxes draw with the server's core fonts: without them the question
// cannot show, the program says why and which package has the fonts, and
// with no terminal to ask on the question is No and the program closes.
TEST_F(FaultTest, WithoutTheCoreFontsTheQuestionSaysWhyAndIsNo) {
    ASSERT_EQ(StartOn(session, ScreenOptions{24, {"-fp", "built-ins"}}, Environment{}), "");
    session.window = WaitForWindow(session.screen, kTitle, kTimeout);
    ASSERT_NE(session.window, 0u);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu)) << "the menu needs no core font";
    Type(session, XK_F1);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
    const std::string why =
        "compat: MessageBoxA: cannot draw the box: the X core fonts (package xfonts-base) are "
        "missing\n";
    const std::string log = ProgramLog(session.program);
    EXPECT_TRUE(Contains(log, why +
                                  "Orvexa by Tamsworth: The Requested Fullscreen Mode Is Not "
                                  "Supported By\nYour Video Card. Use Windowed Mode Instead?\n" +
                                  why + "ERROR: Program Will Now Close.\n"))
        << log;
    EXPECT_TRUE(MappedWindows(session.screen).empty());
}

// --- The X server killed at a random moment ------------------------------

enum class Moment { Menu, Demo, Instructions, Question };
constexpr int kRunsPerMoment = 13; // 52 runs in all

const char* MomentName(Moment moment) {
    switch (moment) {
    case Moment::Menu:
        return "Menu";
    case Moment::Demo:
        return "Demo";
    case Moment::Instructions:
        return "Instructions";
    case Moment::Question:
        return "Question";
    }
    return "?";
}

class ServerKilledTest : public FaultTest,
                         public ::testing::WithParamInterface<std::tuple<Moment, int>> {};

TEST_P(ServerKilledTest, EndsAtOnceSayingSo) {
    const auto [moment, run] = GetParam();
    // The 1024x768 screen has no 640x480 mode, so F1 asks its question.
    ASSERT_EQ(OpenSession(session, Kind::Native, 1024, 768), "");
    std::mt19937 random(static_cast<unsigned>(run * 4 + static_cast<int>(moment)));
    switch (moment) {
    case Moment::Menu:
        break;
    case Moment::Demo:
        ASSERT_EQ(EnterDemo(session, 1 + run % 9), "");
        break;
    case Moment::Instructions:
        ASSERT_EQ(EnterDemo(session, kMenuCount - 1), "");
        break;
    case Moment::Question: {
        const Window old = session.window;
        Type(session, XK_F1);
        Window box = 0;
        ASSERT_EQ(AwaitBox(session, kTitle, box, old), "");
        break;
    }
    }
    // Anywhere in the next few frames, or between them.
    Sleep(std::uniform_real_distribution<double>(0.0, 0.3)(random));
    KillServer();
    ExpectEnd(kLostStatus, MomentName(moment));
    const std::string log = ProgramLog(session.program);
    EXPECT_TRUE(Contains(log, kLostServer)) << "the line that says what happened";
    EXPECT_FALSE(Contains(log, "xfonts-base")) << "a fonts hint for a box the server took";
    EXPECT_FALSE(Contains(log, "X connection to")) << "Xlib's own line";
}

INSTANTIATE_TEST_SUITE_P(Moments, ServerKilledTest,
                         ::testing::Combine(::testing::Values(Moment::Menu, Moment::Demo,
                                                              Moment::Instructions,
                                                              Moment::Question),
                                            ::testing::Range(0, kRunsPerMoment)),
                         [](const ::testing::TestParamInfo<std::tuple<Moment, int>>& param) {
                             return std::string(MomentName(std::get<0>(param.param))) + "_" +
                                    std::to_string(std::get<1>(param.param));
                         });

// --- Another client at the program's windows --------------------------------

TEST_F(FaultTest, MainWindowDestroyedIsAClose) {
    ASSERT_EQ(OpenSession(session, Kind::Native, 1024, 768), "");
    DestroyFromOutside(session.screen, session.window);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0) << "as when its close box is pressed";
    EXPECT_TRUE(GroupGone(session.program.pid));
    EXPECT_TRUE(MappedWindows(session.screen).empty());
    EXPECT_FALSE(Contains(ProgramLog(session.program), kRefusedRequest));
}

TEST_F(FaultTest, DestroyedQuestionIsNoAndTheProgramCloses) {
    ASSERT_EQ(OpenSession(session, Kind::Native, 1024, 768), "");
    const Window old = session.window;
    Type(session, XK_F1);
    Window question = 0;
    ASSERT_EQ(AwaitBox(session, kTitle, question, old), "");
    DestroyFromOutside(session.screen, question);
    // Closed without a button: the Escape answer, No, and its box.
    Window closing = 0;
    ASSERT_EQ(AwaitBox(session, "ERROR", closing), "") << "\"Program Will Now Close.\"";
    DestroyFromOutside(session.screen, closing);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
    EXPECT_TRUE(GroupGone(session.program.pid));
    EXPECT_TRUE(MappedWindows(session.screen).empty());
}

// Any client may free any resource: freeing the program's graphics contexts
// makes its next drawing request fail, an error no program can carry on from.
void FreeGraphicsContextsOf(const Screen& screen, Window window) {
    int count = 0;
    XResClient* clients = nullptr;
    if (!XResQueryClients(screen.x, &count, &clients))
        return;
    for (int i = 0; i < count; ++i) {
        if ((window & ~clients[i].resource_mask) != clients[i].resource_base)
            continue;
        // Its ids are few and low; freeing a non-GC id is an error to us alone.
        for (XID id = 1; id < 0x400; ++id)
            FreeGcOfAnother(screen, clients[i].resource_base | id);
    }
    XFree(clients);
    XSync(screen.x, False);
}

TEST_F(FaultTest, RefusedRequestEndsAtOnceSayingSo) {
    ASSERT_EQ(OpenSession(session, Kind::Native, 1024, 768), "");
    FreeGraphicsContextsOf(session.screen, session.window);
    ExpectEnd(kLostStatus, "a refused request");
    EXPECT_TRUE(Contains(ProgramLog(session.program), kRefusedRequest));
    EXPECT_FALSE(Contains(ProgramLog(session.program), "X Error of failed request"));
}

TEST_F(FaultTest, ConnectionCutByAnotherClientEndsAtOnce) {
    ASSERT_EQ(OpenSession(session, Kind::Native, 1024, 768), "");
    KillOwner(session.screen, session.window);
    ExpectEnd(kLostStatus, "xkill");
    EXPECT_TRUE(Contains(ProgramLog(session.program), kLostServer));
}

// --- End signals while the question is up ----------------------------------

struct SignalCase {
    const char* name;
    int signal;
    int status; // as without a box: SDL's handler closes, else the signal's end
};

const SignalCase kSignals[] = {
    {"SIGTERM", SIGTERM, 0},
    {"SIGINT", SIGINT, 0},
    {"SIGHUP", SIGHUP, 128 + SIGHUP},
    {"SIGKILL", SIGKILL, 128 + SIGKILL},
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class SignalTest : public FaultTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalTest, EndsTheProgramAndTheBox) {
    const SignalCase& c = GetParam();
    ASSERT_EQ(OpenSession(session, Kind::Native, 1024, 768), "");
    const Window old = session.window;
    Type(session, XK_F1);
    Window box = 0;
    ASSERT_EQ(AwaitBox(session, kTitle, box, old), "");
    kill(session.program.pid, c.signal);
    ExpectEnd(c.status, c.name);
    EXPECT_TRUE(WaitWindowGone(session.screen, box, kPrompt)) << "the box is left on screen";
    EXPECT_TRUE(MappedWindows(session.screen).empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, ::testing::ValuesIn(kSignals),
                         [](const ::testing::TestParamInfo<SignalCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace e2e
