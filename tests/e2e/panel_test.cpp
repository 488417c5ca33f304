// The panel under the picture, on the real programs: with --frame the window
// grows by the panel's rows and the 600 x 400 picture above them is, pixel
// for pixel, the picture of the program started without options, on the
// menu and on turned screens; the readout is in the panel, its last line's
// descenders whole. Full screen the panel takes the bottom rows and the
// picture keeps its aspect above them.
//
// Worked out by hand: the readout's 8 lines and the presses' 1 make a panel
// of 16 (the first baseline) + 8 x 20 (the pitch) + 8 (room for the
// descenders) = 184 rows, so the window's client area is 600 x 584. The
// last line's baseline is 16 + 8 x 20 = 176 rows below the panel's top, the
// pixel row 175 of the panel counted from 0; the "p" of its "presses"
// reaches about 4 rows lower.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/cube_view.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/views.h"

namespace e2e {
namespace {

constexpr int kPanelRows = 184;
constexpr int kLastBaselineRow = 175;
// The rule along the panel's top row: 0.3 grey.
constexpr Rgb kRuleGrey{77, 77, 77};

struct Press {
    unsigned long key;
    bool ctrl;
    int times;
};

// A screen and the presses that turn it, the airplane's rolled so that its
// wing once ran into the readout.
struct Visit {
    const char* name;
    int row;
    std::vector<Press> presses;
};
const Visit kVisits[] = {
    {"AirplanePerspective", 3, {{XK_Down, false, 5}, {XK_End, false, 6}, {XK_Right, true, 4}}},
    {"SquareOrthographic", 4, {{XK_Right, false, 6}}},
    {"CubeWireFrame", 8, {{XK_Up, false, 3}, {XK_Next, true, 3}}},
    {"Instructions", 10, {{XK_End, false, 4}}},
};

// Where two pictures differ, described; empty when they are the same.
std::string Difference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) {
        return "sizes " + std::to_string(a.width) + " x " + std::to_string(a.height) + " and " +
               std::to_string(b.width) + " x " + std::to_string(b.height);
    }
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!(At(a, x, y) == At(b, x, y))) {
                if (count++ == 0) {
                    first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// The rows of the image that hold a pixel near the colour: the first and
// the last, or -1 and -1.
struct Rows {
    int first = -1;
    int last = -1;
};
Rows RowsOf(const Image& image, const Rgb& colour) {
    Rows rows;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (Near(At(image, x, y), colour)) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.last = y;
                break;
            }
        }
    }
    return rows;
}

bool AllBlack(const Image& image) {
    for (const Rgb& pixel : image.pixels) {
        if (Lit(pixel)) {
            return false;
        }
    }
    return true;
}

using PanelTest = SessionTest<Kind>;

TEST_P(PanelTest, WithTheReadoutThePictureAboveThePanelIsThePlainOne) {
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768, {"--frame"}));
    PlainSession second;
    Session& plain = second.session;
    ASSERT_EQ(OpenSession(plain, GetParam(), 1024, 768), "");

    const Rect client = ClientArea(session);
    EXPECT_EQ(client.width, 600);
    EXPECT_EQ(client.height, 400 + kPanelRows);
    EXPECT_EQ(ClientArea(plain).width, 600);
    EXPECT_EQ(ClientArea(plain).height, 400);

    // The menu prints nothing: the panel is black, the picture the plain one.
    EXPECT_EQ(Difference(Picture(session), Picture(plain)), "") << "the menu";
    EXPECT_TRUE(AllBlack(PanelPicture(session))) << "the menu's panel";

    for (const Visit& visit : kVisits) {
        SCOPED_TRACE(visit.name);
        ASSERT_EQ(EnterDemo(session, visit.row), "");
        ASSERT_EQ(EnterDemo(plain, visit.row), "");
        for (const Press& press : visit.presses) {
            for (int i = 0; i < press.times; ++i) {
                ASSERT_TRUE(TypeAndWaitChange(session, press.key, press.ctrl));
                ASSERT_TRUE(TypeAndWaitChange(plain, press.key, press.ctrl));
            }
        }
        const Image with = Picture(session);
        EXPECT_EQ(with.height, 400);
        EXPECT_EQ(Difference(with, Picture(plain)), "");
        EXPECT_EQ(CountPixels(with, kReadoutOrange), 0) << "no readout over the picture";

        const Image panel = PanelPicture(session);
        ASSERT_EQ(panel.height, kPanelRows);
        // The rule, the whole top row; the readout's eight lines and the
        // presses' under it, the last one's descenders whole, with clear
        // rows below them.
        EXPECT_EQ(CountPixels(Cut(panel, Rect{0, 0, 600, 1}), kRuleGrey), 600);
        EXPECT_GT(CountReadoutPixels(panel), 3000);
        const Rows orange = RowsOf(panel, kReadoutOrange);
        EXPECT_GE(orange.first, 2) << "the first line's tops";
        EXPECT_GE(orange.last, kLastBaselineRow + 2) << "the last line's descenders";
        EXPECT_LE(orange.last, kPanelRows - 3) << "the room under them";

        Type(session, XK_Escape);
        Type(plain, XK_Escape);
        ASSERT_TRUE(WaitForPicture(session, ShowsMenu));
        ASSERT_TRUE(WaitForPicture(plain, ShowsMenu));
    }
}

// Full screen, offered on a 640 x 480 screen, with the panel's rows for
// `lines`: the menu, which prints nothing, has the whole screen as
// described; a demo screen has the panel's rows at the bottom, the picture
// in the rows above in the display mode's 4:3, centred, black beside it.
struct FullScreenCase {
    std::vector<std::string> options;
    int lines;
    Rect picture; // worked out by hand
};

void ExpectFullScreenPanel(Session& session, const FullScreenCase& c) {
    Window old = session.window;
    Type(session, XK_F1);
    ASSERT_EQ(AwaitNewWindow(session, kTitle, old), "");
    const Rect client = ClientArea(session);
    ASSERT_EQ(client.width, 640);
    ASSERT_EQ(client.height, 480);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu)) << "the whole screen's menu";
    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");

    const int rows = PanelRows(c.lines);
    ASSERT_EQ(c.picture.height, 480 - rows);
    Image screen;
    ASSERT_TRUE(WaitUntil(
        [&] {
            screen = Grab(session.screen, client);
            return PanelLinesLit(Cut(screen, Rect{0, 480 - rows, 640, rows}), 0, c.lines - 1,
                                 kReadoutOrange)
                .empty();
        },
        kTimeout))
        << PanelLinesLit(Cut(screen, Rect{0, 480 - rows, 640, rows}), 0, c.lines - 1,
                         kReadoutOrange);
    const Rect& area = c.picture;
    const Image picture = Cut(screen, area);
    const int rightOf = area.x + area.width;
    EXPECT_TRUE(AllBlack(Cut(screen, Rect{0, 0, area.x, area.height}))) << "left of the picture";
    EXPECT_TRUE(AllBlack(Cut(screen, Rect{rightOf, 0, 640 - rightOf, area.height})))
        << "right of the picture";
    EXPECT_EQ(CountReadoutPixels(picture), 0);
    // The cube's blue face in the middle of the picture, a square in the
    // aspect kept: its edge in this picture. The rows and columns it covers
    // are those with blue for half an edge or more, which the axes the
    // challenge shows (a line or a dot) are not.
    const double half = SolidOrtho(100, 0).u;
    const double side = DrawingPoint(half, 0, area.width, area.height).x -
                        DrawingPoint(-half, 0, area.width, area.height).x;
    std::vector<int> inRow(static_cast<size_t>(picture.height), 0);
    std::vector<int> inColumn(static_cast<size_t>(picture.width), 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Near(At(picture, x, y), colour::kBlue)) {
                ++inRow[static_cast<size_t>(y)];
                ++inColumn[static_cast<size_t>(x)];
            }
        }
    }
    auto covered = [&](const std::vector<int>& counts) {
        Rows run;
        for (size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] >= side / 2) {
                run.first = run.first < 0 ? static_cast<int>(i) : run.first;
                run.last = static_cast<int>(i);
            }
        }
        return run;
    };
    const Rows blueRows = covered(inRow);
    const Rows blueColumns = covered(inColumn);
    EXPECT_NEAR(blueRows.last - blueRows.first + 1, side, 2);
    EXPECT_NEAR(blueColumns.last - blueColumns.first + 1, side, 2);
    EXPECT_NEAR((blueColumns.first + blueColumns.last) / 2.0, area.width / 2.0, 2);
    EXPECT_NEAR((blueRows.first + blueRows.last) / 2.0, area.height / 2.0, 2);
}

// The challenge's line and the presses': a panel of 44 rows, the picture 436
// rows high and 640 x 436 / 480 = 581.33, so 581 wide, (640 - 581) / 2 = 29
// from the left.
TEST_P(PanelTest, FullScreenThePanelTakesTheBottomRows) {
    const FullScreenCase challenge = {{"--challenge"}, 1 + kPressesLines, Rect{29, 0, 581, 436}};
    ASSERT_NO_FATAL_FAILURE(Open(640, 480, challenge.options));
    ExpectFullScreenPanel(session, challenge);
}

// The readout's eight lines and the presses': 184 rows, the picture 296
// high and 640 x 296 / 480 = 394.67, so 394 wide, (640 - 394) / 2 = 123
// from the left. Its 600 x 584 window is taller than this 640 x 480 screen, where Wine moves
// it: the native program alone, whose window stays at the origin.
using NativePanelTest = SessionTest<Kind>;

TEST_P(NativePanelTest, FullScreenTheReadoutsPanelTakesTheBottomRows) {
    const FullScreenCase readout = {
        {"--frame"}, kReadoutLines + kPressesLines, Rect{123, 0, 394, 296}};
    ASSERT_NO_FATAL_FAILURE(Open(640, 480, readout.options));
    ExpectFullScreenPanel(session, readout);
}

INSTANTIATE_TEST_SUITE_P(Programs, NativePanelTest, ::testing::Values(Kind::Native), KindParamName);

INSTANTIATE_TEST_SUITE_P(Programs, PanelTest, ::testing::Values(Kind::Native, Kind::Wine),
                         KindParamName);

} // namespace
} // namespace e2e
