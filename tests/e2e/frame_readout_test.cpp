// The frame readout of the --frame option, on the real programs: its rows
// fill with orange text under the cube and nothing else in the picture
// changes.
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

// The pixel rows of a text row from above its tallest glyphs down to its
// baseline: clear of the rows above and below.
Rect TextBand(const Rect& client, int row) {
    const int baseline = static_cast<int>(TextCell(0, row, client.width, client.height).y);
    return Rect{0, baseline - 14, client.width, 14};
}

Image Cut(const Image& image, const Rect& band) {
    Image cut;
    cut.width = band.width;
    cut.height = band.height;
    for (int y = band.y; y < band.y + band.height; ++y) {
        for (int x = band.x; x < band.x + band.width; ++x) {
            cut.pixels.push_back(At(image, x, y));
        }
    }
    return cut;
}

// The grid columns where each readout row's cells start: a label, then the
// numbers (three and a length on an axis row, three dots on the dots row,
// the departure after the turns).
struct CellRow {
    int row;
    std::vector<int> columns;
};
const CellRow kCellRows[] = {
    {kReadoutFirstRow, {0, 9, 27, 45, 63}},
    {kReadoutFirstRow + 1, {0, 9, 27, 45, 63}},
    {kReadoutFirstRow + 2, {0, 9, 27, 45, 63}},
    {kReadoutFirstRow + 3, {0, 9, 27, 45}},
    {kReadoutFirstRow + 4, {0, 45}},
};
// Two spaces of the 18-pixel font.
constexpr int kCellGap = 10;

// Which cell's ink reaches to within kCellGap pixels of the next cell's
// start, described; empty when every cell keeps clear of its neighbour.
std::string CellsRunTogether(const Image& image) {
    for (const CellRow& cells : kCellRows) {
        for (size_t i = 0; i + 1 < cells.columns.size(); ++i) {
            const int next = static_cast<int>(
                TextCell(cells.columns[i + 1], cells.row, image.width, image.height).x);
            const Ink ink = TextInk(image, cells.columns[i], cells.row, kReadoutOrange, next);
            if (ink.lit == 0 || ink.right > next - kCellGap) {
                return "row " + std::to_string(cells.row) + ": the cell at column " +
                       std::to_string(cells.columns[i]) + " ends at x " +
                       std::to_string(ink.right) + ", the next starts at x " + std::to_string(next);
            }
        }
    }
    return "";
}

using FrameReadoutTest = SessionTest<Kind>;

TEST_P(FrameReadoutTest, TenTurnsOnTheCubeShowTheReadoutAndTheSameCube) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, kFrameOption));
    PlainSession second;
    Session& plain = second.session;
    ASSERT_EQ(OpenSession(plain, Kind::Native, 1024, 768), "");

    EXPECT_EQ(CountReadoutPixels(Picture(session)), 0) << "the menu has no readout";
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    ASSERT_EQ(EnterDemo(plain, kCubeOrtho), "");
    EXPECT_EQ(ShowsExactly(session, CubeUnturned()), "");
    for (const Press& press : kTenTurns) {
        ASSERT_TRUE(TypeAndWaitChange(session, press.key, press.ctrl));
        ASSERT_TRUE(TypeAndWaitChange(plain, press.key, press.ctrl));
    }

    const Image with = Picture(session);
    const Image without = Picture(plain);
    EXPECT_EQ(ReadoutRowsLit(with), "");
    for (int row = kReadoutFirstRow; row <= kReadoutLastRow; ++row) {
        EXPECT_EQ(TextInk(without, 0, row, kReadoutOrange).lit, 0) << "row " << row << " without";
    }
    // Pixel for pixel the same picture but for the readout's own text.
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    int cube = 0, text = 0, other = 0;
    for (size_t i = 0; i < with.pixels.size(); ++i) {
        if (Lit(without.pixels[i])) {
            ++cube;
            other += with.pixels[i] == without.pixels[i] ? 0 : 1;
        } else if (!(with.pixels[i] == without.pixels[i])) {
            text += Near(with.pixels[i], kReadoutOrange) ? 1 : 0;
            other += Near(with.pixels[i], kReadoutOrange) ? 0 : 1;
        }
    }
    EXPECT_GT(cube, 5000) << "the turned cube";
    EXPECT_GT(text, 500) << "the readout's text";
    EXPECT_EQ(other, 0) << "pixels that differ otherwise";
}

// 1,000 rolls about the object's x axis leave that axis exactly (1, 0, 0):
// its row reads as it did at the reset, while the other two rows change.
TEST_P(FrameReadoutTest, AThousandRollsLeaveTheXRowAsItWas) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, kFrameOption));
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    const Image reset = Picture(session);
    ASSERT_EQ(ReadoutRowsLit(reset), "");

    // The turns row counts every press, so a change there shows that a frame
    // has taken the key and the next may be typed; only that row is read.
    const Rect client = ClientArea(session);
    Rect turnsRow = TextBand(client, kReadoutTurnsRow);
    turnsRow.x += client.x;
    turnsRow.y += client.y;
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

    const Image rolled = Picture(session);
    EXPECT_EQ(ReadoutRowsLit(rolled), "");
    // The dots row once read "x.y +0.00e+00y.z +0.00e+00z.x +0.00e+00" here.
    EXPECT_EQ(CellsRunTogether(rolled), "");
    EXPECT_EQ(CellsRunTogether(reset), "");
    EXPECT_TRUE(Cut(rolled, TextBand(client, kReadoutFirstRow)).pixels ==
                Cut(reset, TextBand(client, kReadoutFirstRow)).pixels)
        << "the x axis row changed";
    for (int row :
         {kReadoutFirstRow + 1, kReadoutFirstRow + 2, kReadoutTurnsRow, kReadoutLastRow}) {
        EXPECT_FALSE(Cut(rolled, TextBand(client, row)).pixels ==
                     Cut(reset, TextBand(client, row)).pixels)
            << "row " << row << " did not change";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, FrameReadoutTest, ::testing::Values(Kind::Native),
                         KindParamName);

// orvexa.exe reads the same options from its command line: --frame shows
// the readout under the cube, before and after a turn, and the program ends
// as ever.
using WindowsFrameOptionTest = SessionTest<Kind>;

TEST_P(WindowsFrameOptionTest, ShowsTheReadoutUnderTheCube) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, kFrameOption));
    EXPECT_EQ(CountReadoutPixels(Picture(session)), 0) << "the menu has no readout";
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    EXPECT_EQ(ShowsExactly(session, CubeUnturned()), "");
    EXPECT_EQ(ReadoutRowsLit(Picture(session)), "");
    for (int step = 0; step < kTurnSteps; ++step) {
        ASSERT_TRUE(TypeAndWaitChange(session, XK_Right));
    }
    EXPECT_EQ(ShowsExactly(session, CubeTurned(Turn::Clockwise)), "");
    EXPECT_EQ(ReadoutRowsLit(Picture(session)), "");
    Type(session, XK_Escape);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu));
    EXPECT_EQ(CountReadoutPixels(Picture(session)), 0) << "the menu has no readout";
    Type(session, XK_Escape);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsFrameOptionTest, ::testing::Values(Kind::Wine),
                         KindParamName);

} // namespace
} // namespace e2e
