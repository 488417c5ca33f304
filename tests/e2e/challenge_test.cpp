// The native program's --challenge: target 1's ghost over the Cube's
// perspective screen, light blue, turning light green when ten Ups and ten
// Rights bring the cube onto it; nothing else in the picture changes, and
// the challenge's line is in the panel under it.
#include <X11/keysym.h>

#include "tests/e2e/fixture.h"
#include "tests/e2e/views.h"

namespace e2e {
namespace {

using ChallengeTest = SessionTest<Kind>;

TEST_P(ChallengeTest, TheGhostOfTargetOneTurnsGreenWhenTheCubeReachesIt) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, {"--challenge"}));
    PlainSession second;
    Session& plain = second.session;
    ASSERT_EQ(OpenSession(plain, Kind::Native, 1024, 768), "");

    EXPECT_EQ(CountPixels(Picture(session), kGhostBlue), 0) << "the menu has no ghost";
    ASSERT_EQ(EnterDemo(session, kCubePerspective), "");
    ASSERT_EQ(EnterDemo(plain, kCubePerspective), "");
    EXPECT_EQ(ShowsExactly(session, CubeGhostAtTargetOne(kGhostBlue)), "");

    // The same picture as without the option, but for the ghost's lines;
    // the challenge's line in the panel, of one line.
    const Image with = Picture(session);
    const Image without = Picture(plain);
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    int ghost = 0, other = 0;
    for (size_t i = 0; i < with.pixels.size(); ++i) {
        if (with.pixels[i] == without.pixels[i]) {
            continue;
        }
        if (Near(with.pixels[i], kGhostBlue)) {
            ++ghost;
        } else {
            ++other;
        }
    }
    EXPECT_GT(ghost, 400) << "the ghost's twelve edges";
    EXPECT_EQ(other, 0) << "pixels that differ otherwise";
    EXPECT_EQ(CountPixels(without, kGhostBlue), 0);
    EXPECT_EQ(ClientArea(session).height, 400 + PanelRows(1));
    EXPECT_EQ(PanelLinesLit(PanelPicture(session), 0, 0, kReadoutOrange), "");

    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(TypeAndWaitChange(session, XK_Up)) << "Up " << i;
    }
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(TypeAndWaitChange(session, XK_Right)) << "Right " << i;
    }
    EXPECT_EQ(ShowsExactly(session, CubeGhostAtTargetOne(kGhostGreen)), "");
    const Image matched = Picture(session);
    EXPECT_EQ(CountPixels(matched, kGhostBlue), 0) << "no light blue left";
    EXPECT_GT(CountPixels(matched, kGhostGreen), 400);
    EXPECT_EQ(PanelLinesLit(PanelPicture(session), 0, 0, kReadoutOrange), "");
}

// With --frame as well: the challenge's line first in the panel, the
// readout's eight under it, every line orange text; the ghost, whose lowest
// corner once reached into the readout, stays in the picture.
TEST_P(ChallengeTest, WithTheReadoutTheLineComesFirstInThePanel) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, {"--challenge", "--frame"}));
    EXPECT_EQ(ClientArea(session).height, 400 + PanelRows(1 + kReadoutLines));
    ASSERT_EQ(EnterDemo(session, kCubePerspective), "");
    EXPECT_EQ(ShowsExactly(session, CubeGhostAtTargetOne(kGhostBlue)), "");
    const Image panel = PanelPicture(session);
    EXPECT_EQ(PanelLinesLit(panel, 0, kReadoutLines, kReadoutOrange), "");
    EXPECT_EQ(CountPixels(panel, kGhostBlue), 0);
    EXPECT_EQ(CountReadoutPixels(Picture(session)), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, ChallengeTest, ::testing::Values(Kind::Native), KindParamName);

} // namespace
} // namespace e2e
