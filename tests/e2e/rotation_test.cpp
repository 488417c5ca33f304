// The rotation keys, with and without Ctrl, on the orthographic cube; and
// leaving and entering again starts from the reset orientation.
#include <X11/keysym.h>

#include "tests/e2e/cube_view.h"
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

struct RotationCase {
    const char* name;
    unsigned long key;
    bool ctrl;
    Turn shows;
};

const RotationCase kRotations[] = {
    // +x end rises, +z end toward the viewer: the brown top comes into view.
    {"Down", XK_Down, false, Turn::Top},
    {"Up", XK_Up, false, Turn::Bottom},
    // +x end sinks, +z end away: the magenta bottom.
    {"CtrlDown", XK_Down, true, Turn::Bottom},
    {"CtrlUp", XK_Up, true, Turn::Top},
    // +x end to the left, +y end away: the red -y face on the left.
    {"End", XK_End, false, Turn::Left},
    {"PageDown", XK_Next, false, Turn::Right},
    // +x end to the right, +y end toward the viewer: the green +y face.
    {"CtrlEnd", XK_End, true, Turn::Right},
    {"CtrlPageDown", XK_Next, true, Turn::Left},
    // A roll about the object's x axis turns it clockwise, about the
    // universe's counter-clockwise.
    {"Right", XK_Right, false, Turn::Clockwise},
    {"Left", XK_Left, false, Turn::CounterClockwise},
    {"CtrlRight", XK_Right, true, Turn::CounterClockwise},
    {"CtrlLeft", XK_Left, true, Turn::Clockwise},
};

void PrintTo(const RotationCase& rotation, std::ostream* out) {
    *out << rotation.name;
}

using RotationTest = SessionTest<std::tuple<Kind, RotationCase>>;

TEST_P(RotationTest, TurnsTheWayTheKeySaysAndResetsOnReentry) {
    const RotationCase& rotation = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    ASSERT_EQ(ShowsExactly(session, CubeUnturned()), "") << "before any key";

    for (int step = 0; step < kTurnSteps; ++step) {
        ASSERT_TRUE(TypeAndWaitChange(session, rotation.key, rotation.ctrl))
            << "step " << step << " changed nothing";
    }
    EXPECT_EQ(ShowsExactly(session, CubeTurned(rotation.shows)), "")
        << "after " << kTurnSteps << " steps";

    Type(session, XK_Escape);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu));
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    EXPECT_EQ(ShowsExactly(session, CubeUnturned()), "") << "entered again";
}

std::string RotationName(const ::testing::TestParamInfo<std::tuple<Kind, RotationCase>>& info) {
    return std::string(KindName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Programs, RotationTest,
                         ::testing::Combine(::testing::Values(Kind::Native, Kind::Wine),
                                            ::testing::ValuesIn(kRotations)),
                         RotationName);

} // namespace
} // namespace e2e
