// F1: on a screen that offers 640x480 the program fills it and comes back
// to its window; on one that does not, it asks whether to go on in a window.
// The boxes' texts are not read (that would take reading glyphs off the
// screen); a box is known by its title and by what its answer does.
#include <X11/keysym.h>
#include <gtest/gtest.h>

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

// Return presses the default button, Yes. No: Escape in the native box;
// Wine's Yes/No box has no Cancel for Escape, so its N mnemonic.
// SDL's boxes each open an X connection of their own, and the X server
// gives a closed connection's ids to the next one: the box that follows an
// answer ("Program Will Now Close.") can come back under the answered box's
// id. So the box has gone once its id is gone or carries another caption.
void Answer(Session& session, Window box, bool yes) {
    const std::string caption = WindowTitle(session.screen, box);
    Focus(session.screen, box);
    session.focused = box;
    unsigned long no = session.program.kind == Kind::Native ? XK_Escape : XK_n;
    PressKey(session.screen, yes ? XK_Return : no);
    ASSERT_TRUE(WaitUntil(
        [&] {
            return !WindowExists(session.screen, box) ||
                   WindowTitle(session.screen, box) != caption;
        },
        kTimeout))
        << "the box was answered";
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

INSTANTIATE_TEST_SUITE_P(Programs, FullScreenTest, ::testing::Values(Kind::Native, Kind::Wine),
                         KindParamName);

} // namespace
} // namespace e2e
