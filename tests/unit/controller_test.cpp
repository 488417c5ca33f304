// The screen controller frame by frame: what each screen draws and what each
// key does there, against the GL fake and compat's own Windows calls, with the real engine,
// text and display behind them.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/instructions.h"
#include "engine/solid.h"
#include "engine/wireframe.h"
#include "tests/fakes/recording_windows.h"
#include "tests/unit/app_state.h"
#include "tests/unit/demo_keys.h"
#include "tests/unit/printed_text.h"

namespace {

std::string ObjectLabel(std::string name, std::string presentation, const char* projection) {
    name.resize(12, ' ');
    presentation.resize(14, ' ');
    return name + presentation + projection;
}

struct MenuRow {
    int column;
    int row;
    std::string label;
};

const std::vector<MenuRow>& ExpectedMenu() {
    static const std::vector<MenuRow> rows = {
        {3, 4, "EXIT"},
        {3, 6, ObjectLabel("Square", "Polygon", "Perspective Projection")},
        {3, 7, ObjectLabel("Cube", "Polygon", "Perspective Projection")},
        {3, 8, ObjectLabel("Airplane", "Polygon", "Perspective Projection")},
        {3, 10, ObjectLabel("Square", "Polygon", "Orthographic Projection")},
        {3, 11, ObjectLabel("Cube", "Polygon", "Orthographic Projection")},
        {3, 12, ObjectLabel("Airplane", "Polygon", "Orthographic Projection")},
        {3, 14, ObjectLabel("Square", "Wire Frame", "Perspective Projection")},
        {3, 15, ObjectLabel("Cube", "Wire Frame", "Perspective Projection")},
        {3, 16, ObjectLabel("Airplane", "Wire Frame", "Perspective Projection")},
        {3, 18, "Instructions"},
        {3, 22, "Press UP Arrow and DOWN Arrow to navigate the menu."},
        {3, 23, "Press Enter to make a selection."},
        {3, 24, "Press F1 to toggle between full screen and window."},
    };
    return rows;
}

constexpr size_t MenuLineCount = 14;

// Checks one whole menu screen: every row's place and text, the selected row
// yellow, the others green, the help white.
void ExpectMenuScreen(const std::vector<PrintedLine>& lines, int highlighted) {
    ASSERT_EQ(lines.size(), MenuLineCount);
    for (size_t i = 0; i < MenuLineCount; ++i) {
        const MenuRow& row = ExpectedMenu()[i];
        const PrintedLine& line = lines[i];
        SCOPED_TRACE(row.label);
        EXPECT_EQ(line.text, row.label);
        EXPECT_EQ(line.x, GridX(row.column));
        EXPECT_EQ(line.y, GridY(row.row));
        const bool help = i >= static_cast<size_t>(MenuRowCount);
        const bool yellow = static_cast<int>(i) == highlighted;
        EXPECT_EQ(line.red, help || yellow ? 1.0f : 0.0f);
        EXPECT_EQ(line.green, 1.0f);
        EXPECT_EQ(line.blue, help ? 1.0f : 0.0f);
    }
}

// The last menu screen drawn in the log: what the frame presents.
std::vector<PrintedLine> LastMenuScreen() {
    std::vector<PrintedLine> lines = PrintedLines();
    if (lines.size() > MenuLineCount) {
        lines.erase(lines.begin(), lines.end() - static_cast<long>(MenuLineCount));
    }
    return lines;
}

// --- Driving frames -------------------------------------------------------

// An orientation far from the identity and from every axis, so that no two
// of the twelve rotations give the same frame from it.
void TurnToGenericFrame() {
    PitchObject(0.8f, 0.6f);
    YawUniverse(0.6f, 0.8f);
    RollObject(0.28f, 0.96f);
}

bool SameFrame(const struct UnitVectorFrame& a, const struct UnitVectorFrame& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool IsIdentity(const struct UnitVectorFrame& frame) {
    const struct UnitVectorFrame identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    return SameFrame(frame, identity);
}

// Test names for the tables.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// Placement's y and z are the draw routine's to set; start them off wrong.
constexpr Vec3f StalePlacement = {1.0f, 17.0f, -23.0f};

class ControllerTest : public ::testing::Test {
  protected:
    // As the entry leaves things before the first frame.
    void SetUp() override {
        ResetAppState();
        displayWindowProc = WindowProc;
        ASSERT_TRUE(OpenDisplayWindow("Orvexa by Tamsworth", 600, 400, 16, false));
        ResetOrientation();
        ClearCallLog();
    }

    // Enters the demo of `row` from the menu and runs its first frame.
    void EnterDemo(int row) {
        selection = row;
        ASSERT_EQ(Press(VK_RETURN), 0);
        ASSERT_EQ(menuActive, 0);
        ASSERT_EQ(RunFrame(), 0);
        ClearCallLog();
    }
};

// --- The menu ---------------------------------------------------------------

TEST_F(ControllerTest, StartsOnTheMenuWithExitHighlighted) {
    EXPECT_EQ(RunFrame(), 0);

    const std::vector<std::string> names = CallNames();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(names.begin(), names.begin() + 4),
        (std::vector<std::string>{"glLoadIdentity", "glTranslatef", "glClearColor", "glClear"}));
    EXPECT_EQ(CallsNamed("glTranslatef")[0].args, (std::vector<double>{0, 0, -12}));
    EXPECT_EQ(CallsNamed("glClearColor")[0].args, (std::vector<double>{0, 0, 0, 0.5}));
    EXPECT_EQ(CallsNamed("glClear")[0].args,
              (std::vector<double>{static_cast<double>(GL_COLOR_BUFFER_BIT)}));
    ExpectMenuScreen(PrintedLines(), 0);
    EXPECT_EQ(menuActive, 1);
}

// From the menu, Enter on EXIT ends the program in a frame that shows the
// menu only.
TEST_F(ControllerTest, EnterOnExitEndsShowingTheMenuOnly) {
    selection = 0;
    menuActive = 1;
    EXPECT_EQ(Press(VK_RETURN), 1);
    EXPECT_TRUE(FakeGl().primitives.empty());
    ExpectMenuScreen(PrintedLines(), 0);
}

struct NavigationCase {
    int from;
    uint32_t key;
    int to;
};

TEST_F(ControllerTest, UpAndDownMoveTheHighlightAndTheFrameAlreadyShowsIt) {
    const NavigationCase cases[] = {
        {0, VK_UP, 10}, {10, VK_DOWN, 0}, {3, VK_UP, 2}, {3, VK_DOWN, 4}, {9, VK_DOWN, 10},
    };
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(c.from);
        selection = c.from;
        ClearCallLog();
        EXPECT_EQ(Press(c.key), 0);
        EXPECT_EQ(selection, c.to);
        EXPECT_EQ(KeyLatch.keyPending, 0);
        ExpectMenuScreen(LastMenuScreen(), c.to);
    }
}

TEST_F(ControllerTest, CtrlDoesNotChangeTheArrowsOnTheMenu) {
    compat::null::HoldKey(VK_CONTROL, true);
    EXPECT_EQ(Press(VK_UP), 0);
    EXPECT_EQ(selection, 10);
    EXPECT_EQ(Press(VK_DOWN), 0);
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(menuActive, 1);
}

struct MenuKeyCase {
    int selection;
    uint32_t key;
    int result;
    int menuActive;
};

TEST_F(ControllerTest, MenuKeysEndTheProgramEnterADemoOrAreConsumed) {
    const MenuKeyCase cases[] = {
        {0, VK_RETURN, 1, 1}, // Enter on EXIT
        {0, VK_ESCAPE, 1, 1}, {4, VK_ESCAPE, 1, 1}, {4, VK_RETURN, 0, 0},
        {4, 'A', 0, 1},       {4, VK_LEFT, 0, 1},   {4, VK_NEXT, 0, 1},
    };
    for (const MenuKeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        menuActive = 1;
        selection = c.selection;
        ClearCallLog();
        EXPECT_EQ(Press(c.key), c.result);
        EXPECT_EQ(menuActive, c.menuActive);
        EXPECT_EQ(selection, c.selection);
        EXPECT_EQ(KeyLatch.keyPending, 0);
        // The frame that took the key still shows the menu, once.
        ExpectMenuScreen(PrintedLines(), c.selection);
    }
}

// --- Entering and leaving the demos ----------------------------------------

// What the first frame of each row's demo shows at the reset orientation,
// worked out by hand: the kind and number of primitives, the colour of the
// first one and where its first corner lands. At a depth of 800 the
// perspective view puts a point (x, y, z) at (6y / (x + 800), 6z / (x + 800));
// the solid orthographic view at (y / 150, z / 150). Seen from behind the
// Airplane shows five faces, the first its red rear plate from corner
// (-128, 16, 32); its wire frame starts at (96, -32, 0). The Instructions
// figure's first segment is its x axis, seen end-on at (-0.625, -0.625).
struct DemoCase {
    const char* name;
    int row;
    GLenum mode;
    std::size_t count;
    float red;
    float green;
    float blue;
    float x;
    float y;
    int model; // the model the frame leaves current
};

void PrintTo(const DemoCase& c, std::ostream* os) {
    *os << "row " << c.row;
}

class DemoRowTest : public ControllerTest, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoRowTest, EnterShowsTheMenuThenTheDemoAtTheResetOrientation) {
    const DemoCase& c = GetParam();
    TurnToGenericFrame();
    selection = c.row;
    EXPECT_EQ(Press(VK_RETURN), 0);
    EXPECT_EQ(menuActive, 0);
    ExpectMenuScreen(PrintedLines(), c.row);
    EXPECT_TRUE(FakeGl().primitives.empty());

    Placement = StalePlacement;
    ClearCallLog();
    ResetFakeGl();
    EXPECT_EQ(RunFrame(), 0);
    EXPECT_TRUE(IsIdentity(UnitVectorFrame));
    EXPECT_EQ(resetPending, 0);
    EXPECT_EQ(currentModel, c.model);

    const std::vector<FakePrimitive>& drawn = FakeGl().primitives;
    ASSERT_EQ(drawn.size(), c.count);
    for (const FakePrimitive& primitive : drawn) {
        EXPECT_EQ(primitive.mode, c.mode);
    }
    EXPECT_EQ(drawn[0].red, c.red);
    EXPECT_EQ(drawn[0].green, c.green);
    EXPECT_EQ(drawn[0].blue, c.blue);
    ASSERT_FALSE(drawn[0].vertices.empty());
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].first, c.x);
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].second, c.y);
    // Only the Instructions screen has text.
    EXPECT_EQ(CountCalls("glCallLists"), c.row == 10 ? 8 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DemoRowTest,
    ::testing::Values(
        DemoCase{"SquarePolygonPerspective", 1, GL_POLYGON, 1, 0, 0, 1, 0.75f, 0.75f, SquareModel},
        DemoCase{"CubePolygonPerspective", 2, GL_POLYGON, 1, 0, 0, 1, -6.0f / 7.0f, -6.0f / 7.0f,
                 CubeModel},
        DemoCase{"AirplanePolygonPerspective", 3, GL_POLYGON, 5, 1, 0, 0, 1.0f / 7.0f, 2.0f / 7.0f,
                 AirplaneModel},
        DemoCase{"SquarePolygonOrthographic", 4, GL_POLYGON, 1, 0, 0, 1, 2.0f / 3.0f, 2.0f / 3.0f,
                 SquareModel},
        DemoCase{"CubePolygonOrthographic", 5, GL_POLYGON, 1, 0, 0, 1, -2.0f / 3.0f, -2.0f / 3.0f,
                 CubeModel},
        DemoCase{"AirplanePolygonOrthographic", 6, GL_POLYGON, 5, 1, 0, 0, 16.0f / 150.0f,
                 32.0f / 150.0f, AirplaneModel},
        DemoCase{"SquareWireFrame", 7, GL_LINES, 4, 0, 0, 1, 0.75f, 0.75f, SquareModel},
        DemoCase{"CubeWireFrame", 8, GL_LINES, 15, 0, 0, 1, -6.0f / 7.0f, -6.0f / 7.0f, CubeModel},
        DemoCase{"AirplaneWireFrame", 9, GL_LINES, 44, 0, 0, 1, -6.0f / 28.0f, 0.0f, AirplaneModel},
        DemoCase{"Instructions", 10, GL_LINES, 11, 0, 0, 1, -0.625f, -0.625f, AxesModel}),
    CaseName<DemoCase>);

TEST_F(ControllerTest, EscOrEnterOnADemoReturnsWithItsRowHighlighted) {
    for (const uint32_t key : {uint32_t{VK_ESCAPE}, uint32_t{VK_RETURN}}) {
        SCOPED_TRACE(key);
        EnterDemo(5);
        EXPECT_EQ(Press(key), 0);
        EXPECT_TRUE(PrintedLines().empty()); // this frame still shows the demo
        EXPECT_EQ(menuActive, 1);
        EXPECT_EQ(selection, 5);
        EXPECT_EQ(resetPending, 1);

        ClearCallLog();
        EXPECT_EQ(RunFrame(), 0);
        ExpectMenuScreen(PrintedLines(), 5);
    }
    EXPECT_EQ(Press(VK_ESCAPE), 1); // and Esc on the menu then ends
}

TEST_F(ControllerTest, ReenteringADemoStartsAtTheResetOrientation) {
    EnterDemo(2);
    EXPECT_EQ(Press(VK_LEFT), 0);
    EXPECT_EQ(Press(VK_ESCAPE), 0);
    EXPECT_EQ(Press(VK_DOWN), 0);
    // The menu leaves the turned frame alone.
    const struct UnitVectorFrame turned = UnitVectorFrame;
    EXPECT_FALSE(IsIdentity(turned));
    EXPECT_EQ(selection, 3);

    EnterDemo(3);
    EXPECT_TRUE(IsIdentity(UnitVectorFrame));
}

// --- The keys on a demo -----------------------------------------------------

typedef void (*Rotation)(float, float);

struct RotationCase {
    const char* name;
    uint32_t key;
    bool ctrl;
    Rotation rotation;
    bool negative;
};

void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

class RotationKeyTest : public ControllerTest,
                        public ::testing::WithParamInterface<RotationCase> {};

// Ctrl counts as it is when the frame takes the key, so it is switched
// between the key-down and the frame.
TEST_P(RotationKeyTest, TurnsWithTheRightRotationAndSign) {
    const RotationCase& c = GetParam();
    ResetOrientation();
    TurnToGenericFrame();
    c.rotation(RotationStep.cosStep, c.negative ? -RotationStep.sinStep : RotationStep.sinStep);
    const struct UnitVectorFrame expected = UnitVectorFrame;

    EnterDemo(2);
    TurnToGenericFrame();
    compat::null::ToggleKey(VK_CONTROL, true); // only the held bit counts, not the toggle
    compat::null::HoldKey(VK_CONTROL, !c.ctrl);
    WindowProc(DisplayWindow.hWnd, WM_KEYDOWN, c.key, 0);
    compat::null::HoldKey(VK_CONTROL, c.ctrl);
    EXPECT_EQ(RunFrame(), 0);

    EXPECT_TRUE(SameFrame(UnitVectorFrame, expected));
    EXPECT_EQ(menuActive, 0);
    EXPECT_EQ(KeyLatch.keyPending, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RotationKeyTest,
    ::testing::Values(RotationCase{"Left", VK_LEFT, false, RollObject, true},
                      RotationCase{"Right", VK_RIGHT, false, RollObject, false},
                      RotationCase{"Up", VK_UP, false, PitchObject, true},
                      RotationCase{"Down", VK_DOWN, false, PitchObject, false},
                      RotationCase{"PageDown", VK_NEXT, false, YawObject, true},
                      RotationCase{"End", VK_END, false, YawObject, false},
                      RotationCase{"CtrlLeft", VK_LEFT, true, RollUniverse, true},
                      RotationCase{"CtrlRight", VK_RIGHT, true, RollUniverse, false},
                      RotationCase{"CtrlUp", VK_UP, true, PitchUniverse, true},
                      RotationCase{"CtrlDown", VK_DOWN, true, PitchUniverse, false},
                      RotationCase{"CtrlPageDown", VK_NEXT, true, YawUniverse, true},
                      RotationCase{"CtrlEnd", VK_END, true, YawUniverse, false}),
    CaseName<RotationCase>);

TEST_F(ControllerTest, ATurnShowsFromTheNextFrame) {
    EnterDemo(8);
    TurnToGenericFrame();
    const struct UnitVectorFrame before = UnitVectorFrame;
    EXPECT_EQ(RunFrame(), 0);
    const std::vector<std::string> unturned = DescribeLog();

    ClearCallLog();
    EXPECT_EQ(Press(VK_END), 0);
    std::vector<std::string> drawn = DescribeLog();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().rfind("GetKeyState(", 0), 0u); // Ctrl is read after drawing
    drawn.pop_back();
    EXPECT_EQ(drawn, unturned);
    EXPECT_FALSE(SameFrame(UnitVectorFrame, before));
}

TEST_F(ControllerTest, OtherKeysOnADemoAreConsumed) {
    EnterDemo(10);
    TurnToGenericFrame();
    const struct UnitVectorFrame before = UnitVectorFrame;
    // The keypad's digits (Num Lock on) are not the moving keys under them.
    for (const uint32_t key :
         {uint32_t{'A'}, uint32_t{VK_HOME}, uint32_t{VK_PRIOR}, uint32_t{VK_F2}, uint32_t{VK_SPACE},
          uint32_t{VK_NUMPAD1}, uint32_t{VK_NUMPAD2}, uint32_t{VK_NUMPAD3}, uint32_t{VK_NUMPAD4},
          uint32_t{VK_NUMPAD6}, uint32_t{VK_NUMPAD8}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Press(key), 0);
        EXPECT_EQ(KeyLatch.keyPending, 0);
        EXPECT_EQ(menuActive, 0);
        EXPECT_EQ(resetPending, 0);
        EXPECT_TRUE(SameFrame(UnitVectorFrame, before));
    }
}

// --- The full-screen toggle ---------------------------------------------------

struct ToggleCase {
    const char* name;
    bool onDemo;
    const char* title;
};

void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

class ToggleTest : public ControllerTest, public ::testing::WithParamInterface<ToggleCase> {
  protected:
    // Puts the program on the case's screen with a selection and a turned frame.
    void GoToScreen() {
        if (GetParam().onDemo) {
            EnterDemo(7);
        } else {
            selection = 7;
        }
        TurnToGenericFrame();
        ClearCallLog();
    }
};

TEST_P(ToggleTest, TwoTogglesReturnToTheWindowAndKeepTheScreen) {
    const ToggleCase& c = GetParam();
    GoToScreen();
    const struct UnitVectorFrame before = UnitVectorFrame;
    const int screen = menuActive;
    const int pending = resetPending;

    struct Mode {
        bool fullscreen;
        int width;
        int height;
    };
    for (const Mode mode : {Mode{true, 640, 480}, Mode{false, 600, 400}}) {
        SCOPED_TRACE(mode.fullscreen);
        const HWND previous = DisplayWindow.hWnd;
        ClearCallLog();
        EXPECT_EQ(Press(VK_F1), 0);

        EXPECT_FALSE(compat::null::StateOf(previous).exists);
        EXPECT_EQ(LastCreateWindow().title, c.title);
        EXPECT_EQ(DisplayWindow.fullscreen, mode.fullscreen);
        EXPECT_EQ(compat::null::DisplayModeSwitched(), mode.fullscreen);
        const compat::null::WindowState window = compat::null::StateOf(DisplayWindow.hWnd);
        ASSERT_TRUE(window.exists);
        EXPECT_EQ(window.clientWidth, mode.width);
        EXPECT_EQ(window.clientHeight, mode.height);
        // Full screen asks the display for 640 x 480 at 16 bits per pixel (the
        // size of the structure, then its bits, width and height fields); the
        // way back restores the display's own mode. Both windows' pixel
        // formats ask for 16 colour bits.
        const std::vector<RecordedCall> modes = CallsNamed("ChangeDisplaySettingsA");
        if (mode.fullscreen) {
            ASSERT_EQ(modes.size(), 1u);
            EXPECT_EQ(modes[0].args,
                      (std::vector<double>{148, DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT, 640,
                                           480, 16, CDS_FULLSCREEN}));
            EXPECT_EQ(compat::null::CurrentDisplayMode().bits, 16u);
        } else {
            ASSERT_EQ(modes.size(), 1u);
            EXPECT_EQ(modes[0].args, (std::vector<double>{0}));
        }
        EXPECT_EQ(LastPixelFormatRequest().cColorBits, 16);
        EXPECT_EQ(LastPixelFormatRequest().cDepthBits, 16);
        // Nothing is drawn into the new window in the frame that made it.
        EXPECT_EQ(CountCalls("glClear"), 1);
        EXPECT_LT(LastIndexOf("glClear"), LastIndexOf("CreateWindowExA"));

        EXPECT_EQ(menuActive, screen);
        EXPECT_EQ(selection, 7);
        EXPECT_EQ(resetPending, pending);
        EXPECT_TRUE(SameFrame(UnitVectorFrame, before));
        EXPECT_EQ(KeyLatch.keyPending, 0);
    }
    EXPECT_EQ(compat::null::DisplayModeSwitched(), false);
    EXPECT_TRUE(compat::null::Boxes().empty());
}

TEST_P(ToggleTest, FailedRecreationEndsTheProgram) {
    GoToScreen();
    FailCall("CreateWindowExA", 1);
    EXPECT_EQ(Press(VK_F1), 1);
    ASSERT_EQ(compat::null::Boxes().size(), 1u);
    EXPECT_EQ(compat::null::Boxes()[0].text, "Window Creation Error.");
    EXPECT_EQ(LastCreateWindow().title, GetParam().title);
    EXPECT_EQ(DisplayWindow.hDC, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, ToggleTest,
                         ::testing::Values(ToggleCase{"Menu", false, "Orvexa by Tamsworth"},
                                           ToggleCase{"Demo", true, "Velmori by Tamsworth"}),
                         CaseName<ToggleCase>);

} // namespace
