// The native program's --axes, and orvexa.exe's: the cube's own axes over it, each edged in
// black, at the reset and after ten Ups; the universe's axes small in the
// lower-left corner, never turning; the Instructions screen as without it.
#include <X11/keysym.h>

#include "tests/e2e/fixture.h"
#include "tests/e2e/views.h"

namespace e2e {
namespace {

using AxesTest = SessionTest<Kind>;

constexpr int kInstructions = 10; // its menu row

TEST_P(AxesTest, TheCubesAxesAtTheResetAndAfterTenUps) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, {"--axes"}));
    ASSERT_EQ(EnterDemo(session, kCubePerspective), "");
    std::string mismatch;
    WaitForPicture(session, [&](const Image& image) {
        mismatch = FirstAxisMismatch(image, CubeAxesAtReset());
        return mismatch.empty();
    });
    EXPECT_EQ(mismatch, "");
    EXPECT_EQ(ShowsExactly(session, XAxisDotAtCentre()), "");
    EXPECT_EQ(UniverseAxesFault(Picture(session)), "");

    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(TypeAndWaitChange(session, XK_Up)) << "Up " << i;
    }
    const Image turned = Picture(session);
    EXPECT_EQ(FirstAxisMismatch(turned, CubeAxesAfterTenUps()), "");
    EXPECT_EQ(UniverseAxesFault(turned), "") << "the universe's axes never turn";
}

TEST_P(AxesTest, TheInstructionsScreenIsAsWithoutTheOption) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, {"--axes"}));
    PlainSession second;
    Session& plain = second.session;
    ASSERT_EQ(OpenSession(plain, GetParam(), 1024, 768), "");
    ASSERT_EQ(EnterDemo(session, kInstructions), "");
    ASSERT_EQ(EnterDemo(plain, kInstructions), "");
    const Image with = Picture(session);
    const Image without = Picture(plain);
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    int differ = 0;
    for (size_t i = 0; i < with.pixels.size(); ++i) {
        differ += with.pixels[i] == without.pixels[i] ? 0 : 1;
    }
    EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, AxesTest, ::testing::Values(Kind::Native, Kind::Wine),
                         KindParamName);

} // namespace
} // namespace e2e
