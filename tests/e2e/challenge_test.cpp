// The native program's --challenge: target 1's ghost over the Cube's
// perspective screen, dashed, light blue, turning light green when ten Ups
// and ten Rights bring the cube onto it; nothing else in the picture changes
// but for the axes, and the challenge's line is in the panel under it.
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

    // The same picture as without the option, but for the ghost's lines and
    // the axes (the object's and the ghost's, in the axis colours over
    // black); the challenge's line in the panel, of one line.
    const Image with = Picture(session);
    const Image without = Picture(plain);
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    int ghost = 0, axes = 0, other = 0;
    for (size_t i = 0; i < with.pixels.size(); ++i) {
        const Rgb& p = with.pixels[i];
        if (p == without.pixels[i]) {
            continue;
        }
        if (Near(p, kGhostBlue)) {
            ++ghost;
        } else if (Near(p, colour::kBlue) || Near(p, colour::kGreen) || Near(p, colour::kRed) ||
                   Near(p, colour::kBlack)) {
            ++axes;
        } else {
            ++other;
        }
    }
    EXPECT_GT(ghost, 250) << "the ghost's twelve edges, dashed";
    EXPECT_GT(axes, 300) << "the axes";
    EXPECT_EQ(other, 0) << "pixels that differ otherwise";
    EXPECT_EQ(CountPixels(without, kGhostBlue), 0);
    EXPECT_EQ(ClientArea(session).height, 400 + PanelRows(1 + kPressesLines));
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
// readout's eight and the presses' under it, every line orange text; the
// ghost, whose lowest corner once reached into the readout, stays in the
// picture.
TEST_P(ChallengeTest, WithTheReadoutTheLineComesFirstInThePanel) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, {"--challenge", "--frame"}));
    EXPECT_EQ(ClientArea(session).height, 400 + PanelRows(1 + kReadoutLines + kPressesLines));
    ASSERT_EQ(EnterDemo(session, kCubePerspective), "");
    EXPECT_EQ(ShowsExactly(session, CubeGhostAtTargetOne(kGhostBlue)), "");
    const Image panel = PanelPicture(session);
    EXPECT_EQ(PanelLinesLit(panel, 0, kReadoutLines + kPressesLines, kReadoutOrange), "");
    EXPECT_EQ(CountPixels(panel, kGhostBlue), 0);
    EXPECT_EQ(CountReadoutPixels(Picture(session)), 0);
}

// Target 3 is Right x20 (89.55 degrees, nearly a quarter turn, which the
// cube's shape hides) then Ctrl+Down x5 (22.39 degrees about the universe's
// y). After N has skipped targets 1 and 2, five Ctrl+Downs leave the cube
// inside the ghost's wire frame, 89.5 degrees off. The axes tell the two
// apart: the target's y, dashed green, runs down to (0.018, -2.058) (the
// roll first turns y to (0, C, -S); the pitch then tilts it toward the
// viewer), where the cube's own axes reach no further than its x, to
// 0.572 below the centre; the cube's own z, solid red, runs up to
// (0, 1.604), where no axis of the ghost goes.
TEST_P(ChallengeTest, TheGhostsAxesTellTargetThreeFromTheCubeInsideIt) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, {"--challenge"}));
    ASSERT_EQ(EnterDemo(session, kCubePerspective), "");
    for (int skipped = 0; skipped < 2; ++skipped) {
        ASSERT_TRUE(TypeAndWaitChange(session, XK_n)) << "the line says it was skipped";
        ASSERT_TRUE(TypeAndWaitChange(session, XK_Escape));
        ASSERT_TRUE(TypeAndWaitChange(session, XK_Return));
    }
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(TypeAndWaitChange(session, XK_Down, true)) << "Ctrl+Down " << i;
    }
    const Image image = Picture(session);
    const Plane centre{0, 0};
    const LineInk ghostY = InkAlong(image, centre, {0.0176, -2.0577}, colour::kGreen, 0.4, 0.95);
    EXPECT_TRUE(Dashed(ghostY)) << "the target's y, down: " << Describe(ghostY);
    const LineInk ownZ = InkAlong(image, centre, {0, 1.604}, colour::kRed, 0.4, 0.9);
    EXPECT_TRUE(Solid(ownZ)) << "the cube's own z, up: " << Describe(ownZ);
}

// On the Cube Wire Frame screen the cube's edges are solid blue and the
// ghost's dashed light blue: the front face's top edge, at depth 700, runs
// from (-0.857, 0.857) to (0.857, 0.857); the ghost's edge from corner
// (-1, -1, -1) to (1, -1, -1) at target 1 lies to the lower left, clear of
// the cube's.
TEST_P(ChallengeTest, OnTheWireFrameTheGhostIsToldFromTheObject) {
    constexpr int kCubeWireFrame = 8; // its menu row
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, {"--challenge"}));
    ASSERT_EQ(EnterDemo(session, kCubeWireFrame), "");
    EXPECT_EQ(ShowsExactly(session, CubeGhostAtTargetOne(kGhostBlue)), "");
    const Image image = Picture(session);
    const LineInk own = InkAlong(image, {-0.857, 0.857}, {0.857, 0.857}, colour::kBlue, 0.05, 0.45);
    EXPECT_TRUE(Solid(own)) << "the cube's top front edge: " << Describe(own);
    const LineInk ghost = InkAlong(image, CubeCornerAtTargetOne(-1, -1, -1),
                                   CubeCornerAtTargetOne(1, -1, -1), kGhostBlue, 0.1, 0.9);
    EXPECT_TRUE(Dashed(ghost)) << "the ghost's edge: " << Describe(ghost);
}

INSTANTIATE_TEST_SUITE_P(Programs, ChallengeTest, ::testing::Values(Kind::Native), KindParamName);

} // namespace
} // namespace e2e
