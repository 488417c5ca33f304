// The rotation keys, with and without Ctrl, on the orthographic cube; and
// leaving and entering again starts from the reset orientation.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/cube_view.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/views.h"

namespace e2e {
namespace {

using RotationTest = SessionTest<std::tuple<Kind, RotationCase>>;

// The parameter pairs a program kind with one key case. The unturned picture is checked first, so
// a later mismatch can be put down to the key presses.
TEST_P(RotationTest, TurnsTheWayTheKeySaysAndResetsOnReentry) {
    const RotationCase& rotation = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    ASSERT_EQ(ShowsExactly(session, CubeUnturned()), "") << "before any key";

    // Waiting for the picture to change after each press keeps the steps apart, so a key that does
    // nothing fails at its own step rather than in the final comparison.
    for (int step = 0; step < kTurnSteps; ++step) {
        ASSERT_TRUE(TypeAndWaitChange(session, rotation.key, rotation.ctrl))
            << "step " << step << " changed nothing";
    }
    // A wrong turn is recorded without ending the test, so the re-entry check below still runs.
    EXPECT_EQ(ShowsExactly(session, CubeTurned(rotation.shows)), "")
        << "after " << kTurnSteps << " steps";

    // The menu has to be showing before the demo is entered again; otherwise the next keys could
    // still reach the old view.
    Type(session, XK_Escape);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu));
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    EXPECT_EQ(ShowsExactly(session, CubeUnturned()), "") << "entered again";
}

// GoogleTest needs these names unique within a suite and made of letters, digits and underscores,
// so each case's name must keep to that.
std::string RotationName(const ::testing::TestParamInfo<std::tuple<Kind, RotationCase>>& info) {
    return std::string(KindName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Programs, RotationTest,
                         ::testing::Combine(::testing::Values(Kind::Native, Kind::Wine),
                                            ::testing::ValuesIn(kRotations)),
                         RotationName);
// The separate prefix keeps these tests' full names distinct even where a keypad case shares its
// name with one above.
INSTANTIATE_TEST_SUITE_P(Keypad, RotationTest,
                         ::testing::Combine(::testing::Values(Kind::Native, Kind::Wine),
                                            ::testing::ValuesIn(kKeypadRotations)),
                         RotationName);

} // namespace
} // namespace e2e
