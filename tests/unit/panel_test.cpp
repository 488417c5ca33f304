// The panel under the picture: the window's size with it, the picture's
// viewport and projection, where a line's cells go, and that with no rows
// asked for the display window is exactly as without a panel.
//
// Worked out by hand: a panel of 8 rows is 16 (the first baseline) + 7 x 20
// (the pitch) + 8 (room for the descenders) = 164 pixels high; of 1 row,
// 16 + 8 = 24.
#include "platform/panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "platform/display.h"
#include "platform/text.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"
#include "tests/fakes/recording_windows.h"

namespace {

const char Title[] = "Orvexa by Tamsworth";

class Panel : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetRecordingWindows();
        ResetFakeGl();
        ClearCallLog();
        ResetDisplayState();
        ResetTextState();
        ResetPanelState();
        displayWindowProc = WindowProc;
    }
    void TearDown() override {
        if (DisplayWindow.hWnd != nullptr) {
            CloseDisplayWindow();
        }
        ResetPanelState();
    }
};

std::vector<double> Last(const char* name) {
    const std::vector<RecordedCall> calls = CallsNamed(name);
    return calls.empty() ? std::vector<double>{} : calls.back().args;
}

compat::null::WindowState Window() {
    return compat::null::StateOf(DisplayWindow.hWnd);
}

struct OpenCase {
    const char* name;
    int32_t lines;
    int32_t width, height;
    bool fullscreen;
    bool refused; // the display refuses the mode and the question is answered Yes
    // The client area, the picture's viewport and its projection's aspect.
    int32_t clientWidth, clientHeight;
    std::vector<double> viewport;
    double aspect;
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

const OpenCase OpenCases[] = {
    // No rows asked for: the window as described.
    {"NoPanel", 0, 600, 400, false, false, 600, 400, {0, 0, 600, 400}, 1.5},
    {"NoPanelFullScreen", 0, 640, 480, true, false, 640, 480, {0, 0, 640, 480}, 640.0 / 480.0},
    // The panel's rows under an unchanged 600 x 400 picture.
    {"EightRows", 8, 600, 400, false, false, 600, 564, {0, 164, 600, 400}, 1.5},
    {"OneRow", 1, 600, 400, false, false, 600, 424, {0, 24, 600, 400}, 1.5},
    // Full screen the panel takes the bottom 164 rows of 480 once a screen
    // prints in it (below); until then the picture has the whole screen.
    {"EightRowsFullScreen", 8, 640, 480, true, false, 640, 480, {0, 0, 640, 480}, 640.0 / 480.0},
    // Refused and answered Yes: a 640 x 480 window, grown by the panel.
    {"EightRowsRefusedFullScreen",
     8,
     640,
     480,
     true,
     true,
     640,
     644,
     {0, 164, 640, 480},
     640.0 / 480.0},
};

class PanelOpen : public Panel, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(PanelOpen, ClientAreaViewportAndProjection) {
    const OpenCase& c = GetParam();
    DisplayPanel.lines = c.lines;
    if (c.refused) {
        FailCall("ChangeDisplaySettingsA", 1);
        compat::null::AnswerNextBox(IDYES);
    }
    ASSERT_TRUE(OpenDisplayWindow(Title, c.width, c.height, 16, c.fullscreen));
    EXPECT_EQ(Window().clientWidth, c.clientWidth);
    EXPECT_EQ(Window().clientHeight, c.clientHeight);
    EXPECT_EQ(Last("glViewport"), c.viewport);
    EXPECT_EQ(Last("gluPerspective"), (std::vector<double>{45.0, c.aspect, double(0.1f), 100.0}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelOpen, ::testing::ValuesIn(OpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& param) {
                             return std::string(param.param.name);
                         });

// Without rows the GL calls of a resize are the described ones, call for
// call; with them only the viewport's place and the aspect differ.
TEST_F(Panel, ResizeWithoutRowsIsTheDescribedOne) {
    ResizeViewport(600, 400);
    const std::vector<std::string> names = CallNames();
    EXPECT_EQ(names,
              (std::vector<std::string>{"glViewport", "glMatrixMode", "glLoadIdentity",
                                        "gluPerspective", "glMatrixMode", "glLoadIdentity"}));
    EXPECT_EQ(Last("glViewport"), (std::vector<double>{0, 0, 600, 400}));
    ClearCallLog();
    ResizeViewport(640, 0); // a height of 0 counts as 1
    EXPECT_EQ(Last("glViewport"), (std::vector<double>{0, 0, 640, 1}));
    EXPECT_EQ(Last("gluPerspective")[1], 640.0);
}

// A window made larger by hand: the panel keeps its rows at the bottom, the
// picture takes the rest, its projection that rest's aspect.
TEST_F(Panel, AResizedWindowKeepsThePanelsRows) {
    DisplayPanel.lines = 8;
    ASSERT_TRUE(OpenDisplayWindow(Title, 600, 400, 16, false));
    ClearCallLog();
    WindowProc(DisplayWindow.hWnd, WM_SIZE, 0, MAKELPARAM(800, 664));
    EXPECT_EQ(Last("glViewport"), (std::vector<double>{0, 164, 800, 500}));
    EXPECT_EQ(Last("gluPerspective")[1], 1.6);
    // Minimised: no room left for the picture but one row.
    WindowProc(DisplayWindow.hWnd, WM_SIZE, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(Last("glViewport"), (std::vector<double>{0, 0, 0, 1}));
}

// Full screen, a screen that prints nothing has the whole display mode for
// its picture, as without a panel; one that prints has the panel's bottom
// 164 rows, and the picture keeps 4:3 in the 316 left: 640 x 316 / 480 =
// 421.33, so 421 wide, (640 - 421) / 2 = 109 from the left. A window keeps
// its rows under the picture either way.
TEST_F(Panel, FullScreenTheMenuHasTheWholeScreen) {
    DisplayPanel.lines = 8;
    ASSERT_TRUE(OpenDisplayWindow(Title, 640, 480, 16, true));
    EXPECT_EQ(Last("glViewport"), (std::vector<double>{0, 0, 640, 480}));
    UsePanel(true);
    EXPECT_EQ(Last("glViewport"), (std::vector<double>{109, 164, 421, 316}));
    EXPECT_EQ(Last("gluPerspective")[1], 640.0 / 480.0);
    ClearCallLog();
    UsePanel(true); // no change, no call
    EXPECT_TRUE(CallNames().empty());
    UsePanel(false);
    EXPECT_EQ(Last("glViewport"), (std::vector<double>{0, 0, 640, 480}));
    CloseDisplayWindow();

    ASSERT_TRUE(OpenDisplayWindow(Title, 600, 400, 16, false));
    ClearCallLog();
    UsePanel(true);
    UsePanel(false);
    EXPECT_TRUE(CallNames().empty());
    EXPECT_EQ(Window().clientHeight, 564);
}

// The glyph lists have no ellipsis: a strip cut at the left, which starts
// with one in UTF-8, has three dots in its place.
TEST_F(Panel, AnEllipsisIsDrawnAsThreeDots) {
    DisplayPanel.lines = 1;
    ASSERT_TRUE(OpenDisplayWindow(Title, 600, 400, 16, false));
    ClearCallLog();
    BeginPanel();
    DrawPanelLine(0, 1.0f, 1.0f, 1.0f, "presses\t\xE2\x80\xA6 R10 ^D5\xE2\x80\xA6");
    EndPanel();
    const std::vector<RecordedCall> texts = CallsNamed("glCallLists");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "presses");
    EXPECT_EQ(texts[1].text, "... R10 ^D5...");
}

// Where GL puts a raster position given with identity matrices in a
// viewport: the pixel it falls in.
struct Pixel {
    int x;
    int y; // from the viewport's bottom
};
Pixel PixelOf(double x, double y, double width, double height) {
    return {static_cast<int>(std::floor((x + 1.0) * width / 2.0)),
            static_cast<int>(std::floor((y + 1.0) * height / 2.0))};
}

// The cells of a line at the stops, 8 pixels in from the left: 8, 100, 220,
// 340, 460; row r's baseline 16 + 20 r below the panel's top, so in the
// 164-row panel at 148 - 20 r from its bottom.
TEST_F(Panel, CellsGoToTheirStopsOnTheirRowsBaseline) {
    DisplayPanel.lines = 8;
    ASSERT_TRUE(OpenDisplayWindow(Title, 600, 400, 16, false));
    ClearCallLog();
    BeginPanel();
    DrawPanelLine(0, 1.0f, 0.6f, 0.0f, "x axis\t+1.000000\t+0.000000\t+0.000000\t|x| 1");
    DrawPanelLine(7, 1.0f, 0.6f, 0.0f, "turns 3\t\t\tmax 0");
    DrawPanelLine(8, 1.0f, 1.0f, 1.0f, "past the last row");
    const std::vector<double> panelViewport = Last("glViewport");
    EndPanel();
    EXPECT_EQ(panelViewport, (std::vector<double>{0, 0, 600, 164}));

    struct Expected {
        std::string text;
        int x;
        int y;
    };
    const std::vector<Expected> expected = {
        {"x axis", 8, 148},      {"+1.000000", 100, 148}, {"+0.000000", 220, 148},
        {"+0.000000", 340, 148}, {"|x| 1", 460, 148},     {"turns 3", 8, 8},
        {"max 0", 340, 8},
    };
    const std::vector<RecordedCall> positions = CallsNamed("glRasterPos2f");
    const std::vector<RecordedCall> texts = CallsNamed("glCallLists");
    ASSERT_EQ(positions.size(), expected.size());
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(texts[i].text, expected[i].text);
        const Pixel pixel = PixelOf(positions[i].args[0], positions[i].args[1], 600, 164);
        EXPECT_EQ(pixel.x, expected[i].x);
        EXPECT_EQ(pixel.y, expected[i].y);
    }
    // A dim rule along the panel's top row, the one under the picture's last.
    const std::vector<RecordedCall> rule = CallsNamed("glVertex2f");
    ASSERT_EQ(rule.size(), 2u);
    EXPECT_EQ(PixelOf(rule[0].args[0], rule[0].args[1], 600, 164).x, 0);
    EXPECT_EQ(PixelOf(rule[1].args[0], rule[1].args[1], 600, 164).x, 600);
    EXPECT_EQ(PixelOf(rule[0].args[0], rule[0].args[1], 600, 164).y, 163);
    EXPECT_EQ(PixelOf(rule[1].args[0], rule[1].args[1], 600, 164).y, 163);
    // The picture's viewport and projection are back for the next frame,
    // the modelview matrix the identity.
    EXPECT_EQ(Last("glViewport"), (std::vector<double>{0, 164, 600, 400}));
    EXPECT_EQ(Last("gluPerspective"), (std::vector<double>{45.0, 1.5, double(0.1f), 100.0}));
    const std::vector<std::string> names = CallNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "glMatrixMode");
    EXPECT_EQ(names.back(), "glLoadIdentity");
}

} // namespace
