// The frame readout of the --frame option, on the real programs: its lines
// fill the panel under the picture with orange text, its cells apart.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/e2e/cube_view.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/views.h"

namespace e2e {
namespace {

const std::vector<std::string> kFrameOption = {"--frame"};

struct Press {
    unsigned long key;
    bool ctrl;
};
// The sequence whose readout a unit test checks number by number.
const Press kTenTurns[] = {
    {XK_Right, false}, {XK_Right, false}, {XK_Right, false}, {XK_Down, false}, {XK_Down, false},
    {XK_Down, false},  {XK_End, true},    {XK_End, true},    {XK_Left, true},  {XK_Left, true},
};

// Where each readout line's cells start in the panel: 8 pixels in, then at
// 92, 212, 332 and 452 from there. A label, then the numbers: three and a
// length on an axis line, three dots, the departure after the turns.
struct CellLine {
    int line;
    std::vector<int> starts;
};
const CellLine kCellLines[] = {
    {0, {8, 100, 220, 340, 460}},
    {1, {8, 100, 220, 340, 460}},
    {2, {8, 100, 220, 340, 460}},
    {3, {8, 100, 220, 340}},
    {4, {8, 340}},
};
// Two spaces of the 18-pixel font.
constexpr int kCellGap = 10;

// Which cell's ink reaches to within kCellGap pixels of the next cell's
// start, described; empty when every cell keeps clear of its neighbour.
std::string CellsRunTogether(const Image& panel) {
    for (const CellLine& cells : kCellLines) {
        const Image band = Cut(panel, PanelLineBand(panel, cells.line));
        for (size_t i = 0; i + 1 < cells.starts.size(); ++i) {
            const int next = cells.starts[i + 1];
            int right = -1;
            for (int y = 0; y < band.height; ++y) {
                for (int x = cells.starts[i]; x < next; ++x) {
                    right = Near(At(band, x, y), kReadoutOrange) && x > right ? x : right;
                }
            }
            if (right < 0 || right > next - kCellGap) {
                return "line " + std::to_string(cells.line) + ": the cell at x " +
                       std::to_string(cells.starts[i]) + " ends at x " + std::to_string(right) +
                       ", the next starts at x " + std::to_string(next);
            }
        }
    }
    return "";
}

using FrameReadoutTest = SessionTest<Kind>;

TEST_P(FrameReadoutTest, TenTurnsOnTheCubeFillTheReadoutsLinesInThePanel) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, kFrameOption));
    EXPECT_EQ(ClientArea(session).height, 400 + PanelRows(kReadoutLines + kPressesLines));
    EXPECT_EQ(CountReadoutPixels(WindowPicture(session)), 0) << "the menu has no readout";
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    EXPECT_EQ(ShowsExactly(session, CubeUnturned()), "");
    for (const Press& press : kTenTurns) {
        ASSERT_TRUE(TypeAndWaitChange(session, press.key, press.ctrl));
    }
    const Image panel = PanelPicture(session);
    EXPECT_EQ(PanelLinesLit(panel, 0, kReadoutLines - 1, kReadoutOrange), "");
    EXPECT_EQ(CellsRunTogether(panel), "");
    EXPECT_EQ(CountReadoutPixels(Picture(session)), 0) << "nothing over the picture";
}

// 1,000 rolls about the object's x axis leave that axis exactly (1, 0, 0):
// its row reads as it did at the reset, while the other two rows change.
TEST_P(FrameReadoutTest, AThousandRollsLeaveTheXRowAsItWas) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, kFrameOption));
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    const Image reset = PanelPicture(session);
    ASSERT_EQ(PanelLinesLit(reset, 0, kReadoutLines - 1, kReadoutOrange), "");

    // The turns line counts every press, so a change there shows that a
    // frame has taken the key and the next may be typed; only that line is
    // read.
    const Rect panel = PanelArea(session);
    Rect turnsRow = PanelLineBand(reset, kReadoutTurnsLine);
    turnsRow.x += panel.x;
    turnsRow.y += panel.y;
    Image before = Grab(session.screen, turnsRow);
    for (int i = 0; i < 1000; ++i) {
        Type(session, XK_Right);
        Image now;
        ASSERT_TRUE(WaitUntil(
            [&] {
                now = Grab(session.screen, turnsRow);
                return now.pixels != before.pixels;
            },
            kTimeout))
            << "press " << i << " was not counted";
        before = std::move(now);
    }

    const Image rolled = PanelPicture(session);
    EXPECT_EQ(PanelLinesLit(rolled, 0, kReadoutLines - 1, kReadoutOrange), "");
    // The dots line once read "x.y +0.00e+00y.z +0.00e+00z.x +0.00e+00" here.
    EXPECT_EQ(CellsRunTogether(rolled), "");
    EXPECT_EQ(CellsRunTogether(reset), "");
    EXPECT_TRUE(Cut(rolled, PanelLineBand(rolled, 0)).pixels ==
                Cut(reset, PanelLineBand(reset, 0)).pixels)
        << "the x axis line changed";
    // y, z, the turns, the rotation since entry, the angles (a roll) and the
    // quaternion change; the dots stay +0.
    for (int line : {1, 2, kReadoutTurnsLine, 5, 6, 7}) {
        EXPECT_FALSE(Cut(rolled, PanelLineBand(rolled, line)).pixels ==
                     Cut(reset, PanelLineBand(reset, line)).pixels)
            << "line " << line << " did not change";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, FrameReadoutTest, ::testing::Values(Kind::Native),
                         KindParamName);

// orvexa.exe reads the same options from its command line: --frame shows
// the readout in the panel under the cube, before and after a turn, and the
// program ends as ever.
using WindowsFrameOptionTest = SessionTest<Kind>;

TEST_P(WindowsFrameOptionTest, ShowsTheReadoutUnderTheCube) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, kFrameOption));
    EXPECT_EQ(ClientArea(session).height, 400 + PanelRows(kReadoutLines + kPressesLines));
    EXPECT_EQ(CountReadoutPixels(WindowPicture(session)), 0) << "the menu has no readout";
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    EXPECT_EQ(ShowsExactly(session, CubeUnturned()), "");
    EXPECT_EQ(PanelLinesLit(PanelPicture(session), 0, kReadoutLines - 1, kReadoutOrange), "");
    for (int step = 0; step < kTurnSteps; ++step) {
        ASSERT_TRUE(TypeAndWaitChange(session, XK_Right));
    }
    EXPECT_EQ(ShowsExactly(session, CubeTurned(Turn::Clockwise)), "");
    EXPECT_EQ(PanelLinesLit(PanelPicture(session), 0, kReadoutLines - 1, kReadoutOrange), "");
    Type(session, XK_Escape);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu));
    EXPECT_EQ(CountReadoutPixels(WindowPicture(session)), 0) << "the menu has no readout";
    Type(session, XK_Escape);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsFrameOptionTest, ::testing::Values(Kind::Wine),
                         KindParamName);

} // namespace
} // namespace e2e
