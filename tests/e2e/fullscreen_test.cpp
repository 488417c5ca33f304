// F1: on a screen that offers 640x480 the program fills it and comes back
// to its window; on one that does not, it asks whether to go on in a window,
// and the question takes its keys as on Windows, with no window manager on
// the screen. The boxes' texts are not read (that would take reading glyphs
// off the screen); a box is known by its title and by what its answer does.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/cube_view.h"
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

using FullScreenTest = SessionTest<Kind>;

void ExpectWindowedAtOrigin(const Rect& client, int width, int height) {
    EXPECT_EQ(client.width, width);
    EXPECT_EQ(client.height, height);
    EXPECT_GE(client.x, 0);
    EXPECT_LE(client.x, 8);
    EXPECT_GE(client.y, 0);
    EXPECT_LE(client.y, 40);
}

void ExpectMenuWithExitHighlighted(const Session& session) {
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu)) << "the menu is shown";
    Image image = Picture(session);
    EXPECT_EQ(HighlightedRow(image), 0);
    // The text grid scales with the window: column 3 moves with it.
    Ink ink = TextInk(image, kMenuColumn, kMenuRows[0].row, colour::kYellow);
    EXPECT_NEAR(ink.left, TextCell(kMenuColumn, 0, image.width, image.height).x, 4.0)
        << Describe(ink);
}

// Presses F1 and waits for the window to be made again.
void Toggle(Session& session, const char* title) {
    Window old = session.window;
    Type(session, XK_F1);
    ASSERT_EQ(AwaitNewWindow(session, title, old), "");
}

// F1, and the question box once the program's window has gone: a window of
// its own with the start-up title as its caption.
void AwaitQuestion(Session& session, Window& box) {
    Window old = session.window;
    Type(session, XK_F1);
    ASSERT_TRUE(WaitWindowGone(session.screen, old, kTimeout)) << "the window went";
    ASSERT_EQ(AwaitBox(session, kTitle, box, old), "");
    EXPECT_EQ(WindowTitle(session.screen, box), kTitle);
}

// The box has the keyboard: the native program's box takes it when it
// opens, with no window manager to give it; Wine's is given it, as a window
// manager would on a click.
void AwaitKeyboard(Session& session, Window box) {
    if (session.program.kind == Kind::Native) {
        EXPECT_TRUE(WaitUntil([&] { return FocusedWindow(session.screen) == box; }, kTimeout))
            << "the box took the keyboard focus";
    } else {
        Focus(session.screen, box);
    }
    session.focused = box;
}

// The boxes come and go under X ids that the server hands on: a box's
// connection closed, the next box ("Program Will Now Close.") can come back
// under the answered box's id. So the box has gone once its id is gone or
// carries another caption.
bool WaitBoxGone(Session& session, Window box, const std::string& caption) {
    return WaitUntil(
        [&] {
            return !WindowExists(session.screen, box) ||
                   WindowTitle(session.screen, box) != caption;
        },
        kTimeout);
}

// Return presses the default button, Yes; N presses No, as on Windows.
void Answer(Session& session, Window box, bool yes) {
    const std::string caption = WindowTitle(session.screen, box);
    AwaitKeyboard(session, box);
    PressKey(session.screen, yes ? XK_Return : XK_n);
    ASSERT_TRUE(WaitBoxGone(session, box, caption)) << "the box was answered";
}

TEST_P(FullScreenTest, OfferedModeFillsTheScreenAndF1ComesBack) {
    ASSERT_NO_FATAL_FAILURE(Open(640, 480));
    ASSERT_NO_FATAL_FAILURE(Toggle(session, kTitle));
    Rect full = ClientArea(session);
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    EXPECT_EQ(full.width, 640);
    EXPECT_EQ(full.height, 480);
    ASSERT_NO_FATAL_FAILURE(ExpectMenuWithExitHighlighted(session));

    ASSERT_NO_FATAL_FAILURE(Toggle(session, kTitle));
    ExpectWindowedAtOrigin(ClientArea(session), 600, 400);
    ASSERT_NO_FATAL_FAILURE(ExpectMenuWithExitHighlighted(session));

    Type(session, XK_Escape);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

TEST_P(FullScreenTest, TogglingOnADemoKeepsTheScreenAndTheOrientation) {
    ASSERT_NO_FATAL_FAILURE(Open(640, 480));
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    for (int step = 0; step < kTurnSteps; ++step) {
        ASSERT_TRUE(TypeAndWaitChange(session, XK_Down));
    }
    ASSERT_EQ(ShowsExactly(session, CubeTurned(Turn::Top)), "");

    // A demo screen makes its window with its own title.
    ASSERT_NO_FATAL_FAILURE(Toggle(session, kDemoTitle));
    EXPECT_EQ(ClientArea(session).width, 640);
    EXPECT_EQ(ClientArea(session).height, 480);
    EXPECT_EQ(ShowsExactly(session, CubeTurned(Turn::Top)), "") << "full screen";

    ASSERT_NO_FATAL_FAILURE(Toggle(session, kDemoTitle));
    ExpectWindowedAtOrigin(ClientArea(session), 600, 400);
    EXPECT_EQ(ShowsExactly(session, CubeTurned(Turn::Top)), "") << "back in the window";

    Type(session, XK_Escape);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu));
    EXPECT_EQ(HighlightedRow(Picture(session)), kCubeOrtho);
}

TEST_P(FullScreenTest, RefusedModeAsksAndYesGivesA640By480Window) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    Window box = 0;
    ASSERT_NO_FATAL_FAILURE(AwaitQuestion(session, box));
    ASSERT_NO_FATAL_FAILURE(Answer(session, box, true));

    session.window = WaitForWindow(session.screen, kTitle, kTimeout, box);
    ASSERT_NE(session.window, 0u) << "a window in place of full screen";
    ExpectWindowedAtOrigin(ClientArea(session), 640, 480);
    ASSERT_NO_FATAL_FAILURE(ExpectMenuWithExitHighlighted(session));

    // Still not full screen, so F1 tries it again and asks again.
    ASSERT_NO_FATAL_FAILURE(AwaitQuestion(session, box)) << "asked again";
    ASSERT_NO_FATAL_FAILURE(Answer(session, box, true));
    session.window = WaitForWindow(session.screen, kTitle, kTimeout, box);
    ASSERT_NE(session.window, 0u);
    ExpectWindowedAtOrigin(ClientArea(session), 640, 480);
}

TEST_P(FullScreenTest, RefusedModeAnsweredNoClosesTheProgram) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    Window box = 0;
    ASSERT_NO_FATAL_FAILURE(AwaitQuestion(session, box));
    ASSERT_NO_FATAL_FAILURE(Answer(session, box, false));

    // "Program Will Now Close."
    Window error = 0;
    ASSERT_EQ(AwaitBox(session, "ERROR", error), "");
    EXPECT_FALSE(session.program.exited);
    ASSERT_NO_FATAL_FAILURE(Answer(session, error, true));
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
    EXPECT_TRUE(FindWindows(session.screen, kTitle).empty());
}

// With no window manager, the keyboard alone: the program's window has the
// focus from its start, the question takes it, and the 640 x 480 window
// after it gets it back. The pointer stays away from the windows, so no
// key reaches one for being under it.
TEST_P(FullScreenTest, RefusedModeAnsweredByTheKeyboardAloneWithNoWindowManager) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    MovePointer(session.screen, 1020, 760);
    const Window old = session.window;
    if (session.program.kind == Kind::Wine) {
        Focus(session.screen, old); // Wine gives its windows the focus only with a window manager
    }
    PressKey(session.screen, XK_F1);
    ASSERT_TRUE(WaitWindowGone(session.screen, old, kTimeout)) << "F1 reached the program";
    Window box = 0;
    ASSERT_EQ(AwaitBox(session, kTitle, box, old), "");
    ASSERT_NO_FATAL_FAILURE(AwaitKeyboard(session, box));
    PressKey(session.screen, XK_Return);

    session.window = WaitForWindow(session.screen, kTitle, kTimeout, box);
    ASSERT_NE(session.window, 0u) << "a window in place of full screen";
    ExpectWindowedAtOrigin(ClientArea(session), 640, 480);
    ASSERT_NO_FATAL_FAILURE(ExpectMenuWithExitHighlighted(session));
    if (session.program.kind == Kind::Wine) {
        Focus(session.screen, session.window);
    }
    PressKey(session.screen, XK_Down);
    EXPECT_TRUE(WaitForPicture(session, [](const Image& image) {
        return HighlightedRow(image) == 1;
    })) << "the new window has the keyboard";
}

INSTANTIATE_TEST_SUITE_P(Programs, FullScreenTest, ::testing::Values(Kind::Native, Kind::Wine),
                         KindParamName);

// The question's keys as Windows gives them, typed into the box with
// nothing else done between: Escape leaves the question up (so the Return
// after it answers Yes), Tab moves to No, N is No.
struct QuestionKeys {
    const char* name;
    std::vector<unsigned long> keys;
    bool yes;
    bool underWine; // Wine's own box takes Escape on a question, as Windows' does not
};

void PrintTo(const QuestionKeys& c, std::ostream* out) {
    *out << c.name;
}

const QuestionKeys kQuestionKeys[] = {
    {"Return", {XK_Return}, true, true},
    {"EscapeThenReturn", {XK_Escape, XK_Return}, true, false},
    {"TabThenReturn", {XK_Tab, XK_Return}, false, true},
    {"N", {XK_n}, false, true},
};

using QuestionKeysTest = SessionTest<std::tuple<Kind, QuestionKeys>>;

TEST_P(QuestionKeysTest, AnswerTheQuestionAsOnWindows) {
    const QuestionKeys& c = std::get<1>(GetParam());
    if (std::get<0>(GetParam()) == Kind::Wine && !c.underWine) {
        GTEST_SKIP() << "Wine's box answers Escape on a question";
    }
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    Window box = 0;
    ASSERT_NO_FATAL_FAILURE(AwaitQuestion(session, box));
    ASSERT_NO_FATAL_FAILURE(AwaitKeyboard(session, box));
    for (const unsigned long key : c.keys) {
        PressKey(session.screen, key);
    }
    ASSERT_TRUE(WaitBoxGone(session, box, kTitle)) << "the question was answered";
    if (c.yes) {
        session.window = WaitForWindow(session.screen, kTitle, kTimeout, box);
        ASSERT_NE(session.window, 0u) << "a window in place of full screen";
        ExpectWindowedAtOrigin(ClientArea(session), 640, 480);
        EXPECT_TRUE(FindWindows(session.screen, "ERROR").empty()) << "no closing box";
        EXPECT_FALSE(session.program.exited);
        return;
    }
    // "Program Will Now Close.": a notice, which Escape answers, as its OK.
    Window error = 0;
    ASSERT_EQ(AwaitBox(session, "ERROR", error), "");
    EXPECT_TRUE(FindWindows(session.screen, kTitle).empty()) << "no window";
    ASSERT_NO_FATAL_FAILURE(AwaitKeyboard(session, error));
    PressKey(session.screen, XK_Escape);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuestionKeysTest,
                         ::testing::Combine(::testing::Values(Kind::Native, Kind::Wine),
                                            ::testing::ValuesIn(kQuestionKeys)),
                         [](const ::testing::TestParamInfo<std::tuple<Kind, QuestionKeys>>& param) {
                             return std::string(KindName(std::get<0>(param.param))) + "_" +
                                    std::get<1>(param.param).name;
                         });

} // namespace
} // namespace e2e
