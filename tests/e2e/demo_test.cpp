// Every demo screen at the reset orientation: the faces, lines and text a
// person sees, where the projections put them.
#include <X11/keysym.h>

#include <vector>

#include "tests/e2e/fixture.h"
#include "tests/e2e/views.h"

namespace e2e {
namespace {

using colour::kBlack;
using colour::kBlue;

using DemoTest = SessionTest<std::tuple<Kind, DemoCase>>;

// Last step of both tests: it ends the program, so no picture can be taken afterwards. The ASSERTs
// here return only from this function, which is why callers wrap the call in
// ASSERT_NO_FATAL_FAILURE.
void LeaveToMenu(Session& session, unsigned long key, int index) {
    Type(session, key);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu)) << "back to the menu";
    EXPECT_EQ(HighlightedRow(Picture(session)), index) << "with the demo's row highlighted";
    Type(session, XK_Escape);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

TEST_P(DemoTest, ShowsTheObjectAtTheResetOrientation) {
    const DemoCase& demo = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(EnterDemo(session, demo.index), "");
    // Kept outside the lambda so that, on a timeout, the message names what the last picture tried
    // still got wrong.
    std::string mismatch;
    bool matched = WaitForPicture(session, [&](const Image& image) {
        mismatch = FirstMismatch(image, demo.checks.data(), demo.checks.size());
        return mismatch.empty();
    });
    EXPECT_TRUE(matched) << mismatch;
    // A fresh picture, since the wait stops at the first one that matches.
    mismatch = FirstMismatch(Picture(session), demo.checks.data(), demo.checks.size());
    EXPECT_EQ(mismatch, "") << "and it stays so";
    ASSERT_NO_FATAL_FAILURE(LeaveToMenu(session, demo.leaveKey, demo.index));
}

// GoogleTest needs these names unique within the suite and made of letters, digits and
// underscores, so the demo names must be too.
std::string DemoName(const ::testing::TestParamInfo<std::tuple<Kind, DemoCase>>& info) {
    return std::string(KindName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Programs, DemoTest,
                         ::testing::Combine(::testing::Values(Kind::Native, Kind::Wine),
                                            ::testing::ValuesIn(DemoCases())),
                         DemoName);

// The Instructions screen: the axes figure in the wire orthographic view,
// moved 0.625 left and down, and the two columns of key lines over it.
using InstructionsTest = SessionTest<Kind>;

TEST_P(InstructionsTest, ShowsTheAxesAndTheKeys) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The same row, 10, must be highlighted again on leaving.
    ASSERT_EQ(EnterDemo(session, 10), "");
    const std::vector<PictureCheck> axes = InstructionsAxes();
    std::string mismatch;
    // EXPECT, not ASSERT: if the axes are wrong, the text is still checked and the way out still
    // tried.
    EXPECT_TRUE(WaitForPicture(session, [&](const Image& image) {
        mismatch = FirstMismatch(image, axes.data(), axes.size());
        return mismatch.empty();
    })) << mismatch;

    // One failure per fault, none of them fatal, so a single run lists them all.
    for (const std::string& fault : InstructionTextFaults(Picture(session)))
        ADD_FAILURE() << fault;
    ASSERT_NO_FATAL_FAILURE(LeaveToMenu(session, XK_Escape, 10));
}

INSTANTIATE_TEST_SUITE_P(Programs, InstructionsTest, ::testing::Values(Kind::Native, Kind::Wine),
                         KindParamName);

} // namespace
} // namespace e2e
