// The presses on the real programs, native and orvexa.exe under Wine:
// --keys U10R10 opens the cube where ten Ups and ten Rights typed on the
// plain program leave it, pixel for pixel; Backspace takes back the last
// Right, as the plain program shows U10 R9 typed afresh, and Shift +
// Backspace makes it again. The strip, the panel's one line, shortens by
// the width of a digit ("U10 R10" to "U10 R9": "10" becomes "9", about 9
// pixels of the 18-pixel font) and grows back.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/cube_view.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/views.h"

namespace e2e {
namespace {

struct Presses {
    unsigned long key;
    int times;
};

// Types the presses on the plain program, each taken by a frame.
void TypeAll(Session& session, const std::vector<Presses>& presses) {
    for (const Presses& run : presses) {
        for (int i = 0; i < run.times; ++i) {
            ASSERT_TRUE(TypeAndWaitChange(session, run.key)) << "press " << i;
        }
    }
}

// The last lit column of the panel's strip, its only line; -1 when unlit.
int StripRight(const Session& session) {
    const Image panel = PanelPicture(session);
    const Image band = Cut(panel, PanelLineBand(panel, 0));
    int right = -1;
    for (int y = 0; y < band.height; ++y) {
        for (int x = 0; x < band.width; ++x) {
            right = Near(At(band, x, y), kReadoutOrange) && x > right ? x : right;
        }
    }
    return right;
}

using PressesTest = SessionTest<Kind>;

TEST_P(PressesTest, KeysOpenTheCubeAtTheTypedFrameAndBackspaceTakesOneBack) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, {"--keys", "U10R10"}));
    PlainSession second;
    Session& plain = second.session;
    ASSERT_EQ(OpenSession(plain, Kind::Native, 1024, 768), "");

    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    ASSERT_EQ(EnterDemo(plain, kCubeOrtho), "");
    ASSERT_NO_FATAL_FAILURE(TypeAll(plain, {{XK_Up, 10}, {XK_Right, 10}}));
    EXPECT_NE(ShowsExactly(session, CubeUnturned()), "") << "the cube is turned";
    EXPECT_TRUE(WaitForPicture(session, [&](const Image& shown) {
        return shown.pixels == Picture(plain).pixels;
    })) << "U10R10 opens the cube where the keys typed leave it";
    EXPECT_EQ(PanelLinesLit(PanelPicture(session), 0, 0, kReadoutOrange), "");
    const int full = StripRight(session);

    // Backspace: the frame of U10 R9, typed afresh on the plain program.
    ASSERT_TRUE(TypeAndWaitChange(session, XK_BackSpace));
    ASSERT_TRUE(TypeAndWaitChange(plain, XK_Escape));
    ASSERT_EQ(EnterDemo(plain, kCubeOrtho), "");
    ASSERT_NO_FATAL_FAILURE(TypeAll(plain, {{XK_Up, 10}, {XK_Right, 9}}));
    EXPECT_EQ(Picture(session).pixels, Picture(plain).pixels) << "Backspace gives U10 R9";
    EXPECT_NEAR(StripRight(session), full - 9, 3) << "the strip a digit shorter";

    // Shift + Backspace: one Right more.
    HoldKey(session.screen, XK_Shift_L, true);
    const bool changed = TypeAndWaitChange(session, XK_BackSpace);
    HoldKey(session.screen, XK_Shift_L, false);
    ASSERT_TRUE(changed);
    ASSERT_NO_FATAL_FAILURE(TypeAll(plain, {{XK_Right, 1}}));
    EXPECT_EQ(Picture(session).pixels, Picture(plain).pixels) << "Shift + Backspace gives U10 R10";
    EXPECT_EQ(StripRight(session), full);
}

INSTANTIATE_TEST_SUITE_P(Programs, PressesTest, ::testing::Values(Kind::Native, Kind::Wine),
                         KindParamName);

} // namespace
} // namespace e2e
