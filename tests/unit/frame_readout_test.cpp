// The frame readout: its numbers against values worked out by hand, and
// where it prints, through the real controller and the recording GL fake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/frame_readout.h"
#include "app/lines_view.h"
#include "tests/fakes/recording_windows.h"
#include "tests/unit/app_state.h"
#include "tests/unit/demo_keys.h"
#include "tests/unit/printed_text.h"

namespace {

// The step's cosine and sine, 32668/32768 and 2558/32768, to 7 digits.
constexpr const char* C = "0.9969482";
constexpr const char* S = "0.07806396";
constexpr const char* MinusS = "-0.07806396";
// The same step as the floats a frame stores.
constexpr float StepCos = 32668.0f / 32768.0f;
constexpr float StepSin = 2558.0f / 32768.0f;
constexpr const char* One = "1.000000";
constexpr const char* Zero = "0.000000";
// sqrt(cos^2 + sin^2) = sqrt(1073741588) / 32768 = 0.999999890104...
constexpr const char* StepLength = "0.999999890";
constexpr const char* UnitLength = "1.000000000";

// The readout's cells, in printing order, as the panel places them: (stop,
// line) for a cell starting at that stop of that line. Three axis lines of a
// label, three components and a length, a line of dots, a line of turns and
// the departure, the rotation since the screen was entered, yaw, pitch and
// roll, and the quaternion.
struct Cell {
    int stop;
    int line;
};
const Cell ReadoutCells[] = {
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, // x axis
    {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, // y axis
    {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, // z axis
    {0, 3}, {1, 3}, {2, 3}, {3, 3},         // dots
    {0, 4}, {3, 4},                         // turns, departure
    {0, 5},                                 // since entry
    {0, 6}, {1, 6}, {2, 6}, {3, 6},         // degrees: yaw, pitch, roll
    {0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, // quaternion: w, x, y, z
};
constexpr size_t CellCount = sizeof ReadoutCells / sizeof ReadoutCells[0];
// The cells of the first six lines, which the cases below spell out; the
// last two are the forms other tools show.
constexpr size_t MeasureCellCount = 22;

// The panel of the readout's 8 lines under the 600 x 400 picture: 16 + 7 x 20
// + 8 = 164 rows; the stops 8 pixels in from the left, at 0, 92, 212, 332 and
// 452; line n's baseline 16 + 20 n rows below the panel's top.
constexpr int PanelRows = 164;
constexpr int StopPixels[5] = {8, 100, 220, 340, 460};
int BaselineFromBottom(int line) {
    return PanelRows - (16 + 20 * line);
}

// The pixel of the panel's viewport (600 wide) a raster position given with
// identity matrices falls in.
int PanelPixelX(float x) {
    return static_cast<int>(std::floor((x + 1.0) * 600 / 2.0));
}
int PanelPixelY(float y) {
    return static_cast<int>(std::floor((y + 1.0) * PanelRows / 2.0));
}

// What a person reads: the frame's numbers as the first six lines' 22 texts.
struct Expected {
    const char* axes[3][3];
    const char* lengths[3];
    const char* dots[3];
    const char* turns;
    const char* departure;
    const char* sinceEntry;
};

std::vector<std::string> ExpectedTexts(const Expected& e) {
    static const char* const labels[3] = {"x axis", "y axis", "z axis"};
    static const char* const lengthNames[3] = {"|x| ", "|y| ", "|z| "};
    static const char* const dotNames[3] = {"x.y ", "y.z ", "z.x "};
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        texts.push_back(labels[i]);
        for (int k = 0; k < 3; ++k) {
            texts.push_back(e.axes[i][k]);
        }
        texts.push_back(std::string(lengthNames[i]) + e.lengths[i]);
    }
    texts.push_back("dots");
    for (int i = 0; i < 3; ++i) {
        texts.push_back(std::string(dotNames[i]) + e.dots[i]);
    }
    texts.push_back(e.turns);
    texts.push_back(std::string("max(|len-1|, |dot|) ") + e.departure);
    texts.push_back(std::string("since entry ") + e.sinceEntry);
    return texts;
}

// The lines printed in orange: the readout's colour, which no face, menu line
// or instruction line has.
std::vector<PrintedLine> ReadoutLines() {
    std::vector<PrintedLine> readout;
    for (const PrintedLine& line : PrintedLines()) {
        if (line.red == 1.0f && line.green == 0.6f && line.blue == 0.0f) {
            readout.push_back(line);
        }
    }
    return readout;
}

std::vector<std::string> Texts(const std::vector<PrintedLine>& lines) {
    std::vector<std::string> texts;
    for (const PrintedLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

// The first six lines' texts, or the last two's.
std::vector<std::string> MeasureTexts(const std::vector<std::string>& texts) {
    return std::vector<std::string>(
        texts.begin(), texts.begin() + static_cast<long>(std::min(texts.size(), MeasureCellCount)));
}
std::vector<std::string> FormTexts(const std::vector<std::string>& texts) {
    return std::vector<std::string>(
        texts.begin() + static_cast<long>(std::min(texts.size(), MeasureCellCount)), texts.end());
}

constexpr int CubeOrthoRow = 5;
constexpr int InstructionsRow = 10;

class FrameReadoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        SwitchOnOverlay(FrameReadoutOverlay);
        // As the entry does: the window opens with the panel's rows.
        linesView.reserve(OverlayLineRows());
        displayWindowProc = WindowProc;
        ASSERT_TRUE(OpenDisplayWindow("Orvexa by Tamsworth", 600, 400, 16, false));
        ResetOrientation();
        ClearCallLog();
    }
    void TearDown() override { ResetAppState(); }

    // Enters the demo of `row` from the menu and runs its first frame.
    void EnterDemo(int row) {
        selection = row;
        ASSERT_EQ(Press(VK_RETURN), 0);
        ASSERT_EQ(menuActive, 0);
        ClearCallLog();
        ASSERT_EQ(RunFrame(), 0);
    }

    // One frame with no key, and what its readout's first six lines say.
    std::vector<std::string> ShownTexts() { return MeasureTexts(AllTexts()); }
    std::vector<std::string> AllTexts() {
        ClearCallLog();
        EXPECT_EQ(RunFrame(), 0);
        return Texts(ReadoutLines());
    }
};

// --- Where it prints --------------------------------------------------------

TEST_F(FrameReadoutTest, EveryDemoScreenPrintsItInThePanelAfterItsPicture) {
    EXPECT_EQ(OverlayLineRows(), 8);
    for (int row = 1; row < MenuRowCount; ++row) {
        SCOPED_TRACE(MenuTable[row].label);
        EnterDemo(row);
        const std::vector<PrintedLine> readout = ReadoutLines();
        ASSERT_EQ(readout.size(), CellCount);
        for (size_t i = 0; i < CellCount; ++i) {
            SCOPED_TRACE(readout[i].text);
            EXPECT_EQ(PanelPixelX(readout[i].x), StopPixels[ReadoutCells[i].stop]);
            EXPECT_EQ(PanelPixelY(readout[i].y), BaselineFromBottom(ReadoutCells[i].line));
        }
        // In the panel's own viewport under the picture, set after the whole
        // picture (its last line or polygon, and on the Instructions screen
        // its key lines too), with identity matrices; and the picture's
        // viewport and projection back after.
        const std::vector<std::string> names = CallNames();
        const size_t first = readout.front().logIndex;
        size_t viewport = first;
        while (viewport > 0 && names[viewport] != "glViewport") {
            --viewport;
        }
        size_t lastShape = viewport;
        while (lastShape > 0 && names[lastShape] != "glEnd") {
            --lastShape;
        }
        ASSERT_GT(lastShape, 0u);
        const std::vector<PrintedLine> all = PrintedLines();
        const size_t others = row == InstructionsRow ? 8 : 0;
        ASSERT_EQ(all.size(), others + CellCount);
        EXPECT_EQ(all[others].logIndex, readout.front().logIndex);
        EXPECT_LT(others == 0 ? 0 : all[others - 1].logIndex, viewport);
        EXPECT_EQ(CallLog()[viewport].args, (std::vector<double>{0, 0, 600, PanelRows}));
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(viewport) + 1,
                                           names.begin() + static_cast<long>(viewport) + 5),
                  (std::vector<std::string>{"glMatrixMode", "glLoadIdentity", "glMatrixMode",
                                            "glLoadIdentity"}));
        const std::vector<RecordedCall> viewports = CallsNamed("glViewport");
        EXPECT_EQ(viewports.back().args, (std::vector<double>{0, PanelRows, 600, 400}));
        EXPECT_EQ(CallsNamed("gluPerspective").back().args[1], 1.5);
        ASSERT_EQ(Press(VK_ESCAPE), 0);
        ASSERT_EQ(menuActive, 1);
    }
}

TEST_F(FrameReadoutTest, TheMenuHasNone) {
    EXPECT_EQ(RunFrame(), 0);
    EXPECT_EQ(PrintedLines().size(), 14u);
    EXPECT_TRUE(ReadoutLines().empty());
    // Nor after a turned demo, back on the menu.
    EnterDemo(CubeOrthoRow);
    ASSERT_EQ(Press(VK_RIGHT), 0);
    ASSERT_EQ(Press(VK_ESCAPE), 0);
    ClearCallLog();
    EXPECT_EQ(RunFrame(), 0);
    EXPECT_EQ(PrintedLines().size(), 14u);
    EXPECT_TRUE(ReadoutLines().empty());
}

// Without the option a demo frame makes exactly the calls it made before;
// with it, the same calls come first and the readout only adds to them.
TEST_F(FrameReadoutTest, WithoutTheOptionNothingIsDrawnAndWithItNothingElseChanges) {
    for (int row = 1; row < MenuRowCount; ++row) {
        SCOPED_TRACE(MenuTable[row].label);
        ResetOverlayState(); // the readout off
        EnterDemo(row);
        ASSERT_EQ(Press(VK_DOWN), 0);
        ClearCallLog();
        ASSERT_EQ(RunFrame(), 0);
        const std::vector<std::string> without = DescribeLog();
        const struct UnitVectorFrame turned = UnitVectorFrame;
        EXPECT_TRUE(ReadoutLines().empty());

        SwitchOnOverlay(FrameReadoutOverlay);
        ClearCallLog();
        ASSERT_EQ(RunFrame(), 0);
        const std::vector<std::string> with = DescribeLog();
        ASSERT_GT(with.size(), without.size());
        EXPECT_EQ(std::vector<std::string>(with.begin(),
                                           with.begin() + static_cast<long>(without.size())),
                  without);
        EXPECT_EQ(ReadoutLines().size(), CellCount);
        EXPECT_EQ(std::memcmp(&turned, &UnitVectorFrame, sizeof turned), 0);
        ASSERT_EQ(Press(VK_ESCAPE), 0);
    }
}

// --- What it says -------------------------------------------------------------

TEST_F(FrameReadoutTest, AtTheResetOrientationTheFrameIsExactlyOrthonormal) {
    EnterDemo(CubeOrthoRow);
    const Expected reset = {{{One, Zero, Zero}, {Zero, One, Zero}, {Zero, Zero, One}},
                            {UnitLength, UnitLength, UnitLength},
                            {"+0.00e+00", "+0.00e+00", "+0.00e+00"},
                            "turns 0, last: none",
                            "0.000e+00",
                            "0.000 deg, no axis"};
    EXPECT_EQ(MeasureTexts(Texts(ReadoutLines())), ExpectedTexts(reset));
}

struct StepCase {
    const char* name;
    Key key;
    Expected shown;
};

// One step from the reset, the step's sine positive: the two axes in the
// turn's plane take (cos, +-sin) and shrink by sqrt(cos^2 + sin^2), the
// third stays exact, and the plane's two axes stay exactly perpendicular.
// The turn is atan(2558 / 32668) = 4.4773 degrees; about the object's axes
// the frame is M * R^T, a turn about the negative axis, about the universe's
// R * M, about the positive one.
constexpr const char* NoDots[3] = {"+0.00e+00", "+0.00e+00", "+0.00e+00"};
const StepCase StepCases[] = {
    {"RollObject",
     {VK_RIGHT, false},
     {{{One, Zero, Zero}, {Zero, C, MinusS}, {Zero, S, C}},
      {UnitLength, StepLength, StepLength},
      {},
      "turns 1, last: object",
      "1.099e-07",
      "4.477 deg about (-1.000, +0.000, +0.000)"}},
    {"PitchObject",
     {VK_DOWN, false},
     {{{C, Zero, S}, {Zero, One, Zero}, {"-0.07806396", Zero, C}},
      {StepLength, UnitLength, StepLength},
      {},
      "turns 1, last: object",
      "1.099e-07",
      "4.477 deg about (+0.000, -1.000, +0.000)"}},
    {"YawObject",
     {VK_END, false},
     {{{C, MinusS, Zero}, {S, C, Zero}, {Zero, Zero, One}},
      {StepLength, StepLength, UnitLength},
      {},
      "turns 1, last: object",
      "1.099e-07",
      "4.477 deg about (+0.000, +0.000, -1.000)"}},
    {"RollUniverse",
     {VK_RIGHT, true},
     {{{One, Zero, Zero}, {Zero, C, S}, {Zero, MinusS, C}},
      {UnitLength, StepLength, StepLength},
      {},
      "turns 1, last: universe",
      "1.099e-07",
      "4.477 deg about (+1.000, +0.000, +0.000)"}},
    {"PitchUniverse",
     {VK_DOWN, true},
     {{{C, Zero, MinusS}, {Zero, One, Zero}, {S, Zero, C}},
      {StepLength, UnitLength, StepLength},
      {},
      "turns 1, last: universe",
      "1.099e-07",
      "4.477 deg about (+0.000, +1.000, +0.000)"}},
    {"YawUniverse",
     {VK_END, true},
     {{{C, S, Zero}, {MinusS, C, Zero}, {Zero, Zero, One}},
      {StepLength, StepLength, UnitLength},
      {},
      "turns 1, last: universe",
      "1.099e-07",
      "4.477 deg about (+0.000, +0.000, +1.000)"}},
};

TEST_F(FrameReadoutTest, OneStepOfEachTurn) {
    for (const StepCase& c : StepCases) {
        SCOPED_TRACE(c.name);
        EnterDemo(CubeOrthoRow);
        PressKeys({c.key});
        Expected shown = c.shown;
        for (int i = 0; i < 3; ++i) {
            shown.dots[i] = NoDots[i];
        }
        EXPECT_EQ(ShownTexts(), ExpectedTexts(shown));
        ASSERT_EQ(Press(VK_ESCAPE), 0);
    }
}

// The key sequence of the end-to-end case: three rolls and three pitches
// about the object's axes, two yaws and two reverse rolls about the
// universe's. The values were worked out outside the program, by the
// rotation formulas in double with each component rounded to a float when
// stored, and the lengths and dots summed in double from those floats.
TEST_F(FrameReadoutTest, TenMixedTurnsOnTheCube) {
    EnterDemo(CubeOrthoRow);
    PressKeys({{VK_RIGHT, false},
               {VK_RIGHT, false},
               {VK_RIGHT, false},
               {VK_DOWN, false},
               {VK_DOWN, false},
               {VK_DOWN, false},
               {VK_END, true},
               {VK_END, true},
               {VK_LEFT, true},
               {VK_LEFT, true}});
    const Expected shown = {{{"0.9523931", "0.2373666", "0.1913203"},
                             {"-0.1513939", "0.9129253", "-0.3790064"},
                             {"-0.2646249", "0.3319984", "0.9054000"}},
                            {"0.999999462", "0.999999286", "0.999999189"},
                            {"-9.54e-08", "-9.63e-08", "-1.38e-07"},
                            "turns 10, last: universe",
                            "8.111e-07",
                            "27.704 deg about (-0.765, -0.490, +0.418)"};
    EXPECT_EQ(ShownTexts(), ExpectedTexts(shown));
}

// A scripted session of 1,000 Right-arrow presses, each through the window
// procedure and taken by its own frame: x stays exactly (1, 0, 0) and the
// other two axes shrink to about 0.99989, still perpendicular.
TEST_F(FrameReadoutTest, AThousandRollsShrinkYAndZToAbout0_99989) {
    EnterDemo(CubeOrthoRow);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Press(VK_RIGHT), 0);
    }
    const std::vector<std::string> texts = ShownTexts();
    ASSERT_EQ(texts.size(), MeasureCellCount);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 5),
              (std::vector<std::string>{"x axis", One, Zero, Zero, "|x| 1.000000000"}));
    // (cos^2 + sin^2)^500 = 0.99989011 without rounding; the floats' rounding
    // over 1,000 steps moves the last digits.
    for (size_t at : {size_t{9}, size_t{14}}) {
        SCOPED_TRACE(texts[at]);
        ASSERT_EQ(texts[at].substr(0, 4), at == 9 ? "|y| " : "|z| ");
        EXPECT_NEAR(std::strtod(texts[at].c_str() + 4, nullptr), 0.99989011, 1e-6);
    }
    EXPECT_EQ(texts[19], "turns 1000, last: object");
    EXPECT_EQ(texts[20].substr(0, 24), "max(|len-1|, |dot|) 1.09");
    // 1,000 x 4.4773 = 4477.29 degrees, twelve whole turns and 157.29 about -x.
    EXPECT_EQ(texts[21], "since entry 157.292 deg about (-1.000, +0.000, +0.000)");
}

// The readout's last row: the rotation from the reset to the frame, from the
// stored floats scaled to unit length. Worked out by hand: a step is
// atan(2558 / 32668) = 4.4773 degrees, and Up is PitchObject with the sine
// negated, M * Ry(+step), so ten of them turn 44.773 degrees about +y.
// Right, Up, Left, Down is A B A^-1 B^-1 with A = Rx(-step) (Right, M * Rx^T)
// and B = Ry(+step); to second order that is exp(-step^2 Lz), a turn of
// step^2 = 0.0061063 rad = 0.350 degrees about -z, and the third-order terms
// of the product, -(step^3 / 2) (Lx + Ly), tilt the axis by step / 2 =
// 0.039 toward -x and -y. Forty steps one way are 179.092 degrees, so the
// axis comes from the rotation's symmetric part; one more, 183.566, is read
// as 176.431 the other way about. Ten Ups and then forty Rights are nearly
// a half turn about x after 44.773 about y: as quaternions (cos 22.4, 0,
// sin 22.4, 0) (0, -1, 0, 0) = (0, -cos 22.4, 0, sin 22.4), a half turn
// about (-0.925, 0, 0.381); forty Rights fall 0.9 short of a half turn, so
// 179.160 about nearly that axis.
struct SinceEntryCase {
    const char* name;
    std::vector<Key> keys;
    const char* shown;
};

std::vector<Key> Repeat(Key key, int times, std::vector<Key> after = {}) {
    std::vector<Key> keys(static_cast<size_t>(times), key);
    keys.insert(keys.end(), after.begin(), after.end());
    return keys;
}

TEST_F(FrameReadoutTest, TheRotationSinceEntry) {
    const SinceEntryCase cases[] = {
        {"reset", {}, "since entry 0.000 deg, no axis"},
        {"Right then Left",
         {{VK_RIGHT, false}, {VK_LEFT, false}},
         "since entry 0.000 deg, no axis"},
        {"ten Ups", Repeat({VK_UP, false}, 10),
         "since entry 44.773 deg about (+0.000, +1.000, +0.000)"},
        {"Right, Up, Left, Down",
         {{VK_RIGHT, false}, {VK_UP, false}, {VK_LEFT, false}, {VK_DOWN, false}},
         "since entry 0.350 deg about (-0.039, -0.039, -0.998)"},
        {"forty Rights", Repeat({VK_RIGHT, false}, 40),
         "since entry 179.092 deg about (-1.000, +0.000, +0.000)"},
        {"forty-one Rights", Repeat({VK_RIGHT, false}, 41),
         "since entry 176.431 deg about (+1.000, +0.000, +0.000)"},
        {"ten Ups, then forty Rights", Repeat({VK_UP, false}, 10, Repeat({VK_RIGHT, false}, 40)),
         "since entry 179.160 deg about (-0.925, +0.003, +0.381)"},
        {"forty Ctrl+Ups", Repeat({VK_UP, true}, 40),
         "since entry 179.092 deg about (+0.000, -1.000, +0.000)"},
    };
    for (const SinceEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnterDemo(CubeOrthoRow);
        PressKeys(c.keys);
        EXPECT_EQ(ShownTexts().back(), c.shown);
        ASSERT_EQ(Press(VK_ESCAPE), 0);
    }
}

// The readout's last two lines: yaw, pitch and roll, and the quaternion,
// through the keys. Worked out by hand (orientation_forms_test.cpp has the
// working): a step is t = 4.4772915 degrees, 10 t = 44.772915 and 20 t =
// 89.545830; with c = cos 5t = 0.92463608 and s = sin 5t = 0.38085184 ten
// presses about one axis are the quaternion (c, s times the axis), twenty
// (cos 10t, sin 10t times it) = (0.70990375, 0.70429870 times it). Up is a
// pitch of +t, Right a roll of -t, Down a pitch of -t, Ctrl+End a yaw of +t
// about the universe's z; 10 Ctrl+End, 10 Up, 10 Right are Rz(10t) Ry(10t)
// Rx(-10t), the quaternion (c^3 - s^3, -cs(c + s), cs(c - s), cs(c + s)).
struct FormsCase {
    const char* name;
    std::vector<Key> keys;
    std::vector<std::string> shown;
};

TEST_F(FrameReadoutTest, TheFormsOtherToolsShow) {
    const FormsCase cases[] = {
        {"reset",
         {},
         {"degrees", "yaw +0.0", "pitch +0.0", "roll +0.0", "quaternion", "w +1.0000", "x +0.0000",
          "y +0.0000", "z +0.0000"}},
        {"ten Ups",
         Repeat({VK_UP, false}, 10),
         {"degrees", "yaw +0.0", "pitch +44.8", "roll +0.0", "quaternion", "w +0.9246", "x +0.0000",
          "y +0.3809", "z +0.0000"}},
        {"ten Rights",
         Repeat({VK_RIGHT, false}, 10),
         {"degrees", "yaw +0.0", "pitch +0.0", "roll -44.8", "quaternion", "w +0.9246", "x -0.3809",
          "y +0.0000", "z +0.0000"}},
        // Past 89.5 degrees of pitch the line says so; roll is then 0.
        {"twenty Downs",
         Repeat({VK_DOWN, false}, 20),
         {"degrees", "yaw +0.0", "pitch -89.5", "roll +0.0", "gimbal lock", "quaternion",
          "w +0.7099", "x +0.0000", "y -0.7043", "z +0.0000"}},
        {"ten Ctrl+Ends, ten Ups, ten Rights",
         Repeat({VK_END, true}, 10, Repeat({VK_UP, false}, 10, Repeat({VK_RIGHT, false}, 10))),
         {"degrees", "yaw +44.8", "pitch +44.8", "roll -44.8", "quaternion", "w +0.7353",
          "x -0.4597", "y +0.1915", "z +0.4597"}},
        // The angles' own order about the object's axes: Page Down is a yaw
        // of +t, Up a pitch of +t, Left a roll of +t, so 5, 3 and 7 of them
        // read 5t = 22.386, 3t = 13.432 and 7t = 31.341 degrees; the
        // quaternion is qz(5t) qy(3t) qx(7t), each (cos(a/2), sin(a/2) along
        // its axis), = (0.94417, 0.24129, 0.16253, 0.15463).
        {"five Page Downs, three Ups, seven Lefts",
         Repeat({VK_NEXT, false}, 5, Repeat({VK_UP, false}, 3, Repeat({VK_LEFT, false}, 7))),
         {"degrees", "yaw +22.4", "pitch +13.4", "roll +31.3", "quaternion", "w +0.9442",
          "x +0.2413", "y +0.1625", "z +0.1546"}},
    };
    for (const FormsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnterDemo(CubeOrthoRow);
        PressKeys(c.keys);
        EXPECT_EQ(FormTexts(AllTexts()), c.shown);
        ASSERT_EQ(Press(VK_ESCAPE), 0);
    }
}

// An axis of length zero (never reached by presses, but by a frame set by
// hand) has no direction: the forms say so, and nothing reads NaN.
TEST_F(FrameReadoutTest, AZeroAxisHasNoForms) {
    EnterDemo(CubeOrthoRow);
    UnitVectorFrame.zAxis = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(FormTexts(AllTexts()),
              (std::vector<std::string>{"degrees", "no direction", "quaternion", "no direction"}));
}

// --- Its columns apart ---------------------------------------------------------

// Times New Roman's advance widths (Liberation Serif's are the same), in
// thousandths of the em, for every character the readout prints.
struct Advance {
    char character;
    int thousandths;
};
const Advance TimesAdvances[] = {
    {' ', 250}, {'(', 333}, {')', 333}, {'+', 564}, {',', 250}, {'-', 333}, {'.', 250}, {'0', 500},
    {'1', 500}, {'2', 500}, {'3', 500}, {'4', 500}, {'5', 500}, {'6', 500}, {'7', 500}, {'8', 500},
    {'9', 500}, {':', 278}, {'|', 200}, {'a', 444}, {'b', 500}, {'c', 444}, {'d', 500}, {'e', 444},
    {'g', 500}, {'h', 500}, {'i', 278}, {'j', 278}, {'k', 500}, {'l', 278}, {'m', 778}, {'n', 500},
    {'o', 500}, {'p', 500}, {'q', 500}, {'r', 333}, {'s', 389}, {'t', 278}, {'u', 500}, {'v', 500},
    {'w', 722}, {'x', 500}, {'y', 500}, {'z', 444},
};

// A text's width in the program's 18-pixel font: each glyph's advance rounded
// up to whole pixels, the most that hinting makes of it.
int TextPixels(const std::string& text) {
    int pixels = 0;
    for (const char c : text) {
        const Advance* found = nullptr;
        for (const Advance& advance : TimesAdvances) {
            found = advance.character == c ? &advance : found;
        }
        if (found == nullptr) {
            ADD_FAILURE() << "no advance width for '" << c << "' of \"" << text << '"';
            continue;
        }
        pixels += (found->thousandths * 18 + 999) / 1000;
    }
    return pixels;
}

// Two spaces of the font at the least between one cell's end and the next
// one's start on its line, and every cell ends inside the 600-pixel window
// (the full screen's 640 has room to spare).
constexpr int LeastGap = 2 * 5;

void ExpectColumnsApart(const std::vector<PrintedLine>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const int left = PanelPixelX(lines[i].x);
        const int right = left + TextPixels(lines[i].text);
        EXPECT_LE(right, 600) << '"' << lines[i].text << "\" leaves the window";
        // The readout prints each line left to right.
        if (i + 1 < lines.size() && lines[i + 1].y == lines[i].y) {
            const int next = PanelPixelX(lines[i + 1].x);
            EXPECT_GE(next - right, LeastGap)
                << '"' << lines[i].text << "\" runs into \"" << lines[i + 1].text << '"';
        }
    }
}

// Frames no turn reaches, with the widest values each cell can show, and the
// largest count: a float's 7 significant digits in the longest form %g gives
// them (-0.0001234567 has 13 characters), and the same frame at -0.9999999.
// The lengths are sqrt(3) |v|, the dots 3 v^2, worked out from the floats
// nearest: -0.99999988079071 and -0.00012345670257.
// Such a frame is no rotation: scaled to unit length its three axes are all
// -(1, 1, 1) / sqrt 3, whose trace against the reset's, -sqrt 3, is clamped
// to a half turn, and the symmetric part's first column, (1 - 1/sqrt 3,
// -1/sqrt 3, -1/sqrt 3) scaled to unit length, is printed as its axis.
constexpr const char* DegenerateSinceEntry = "180.000 deg about (+0.460, -0.628, -0.628)";
struct WideCase {
    const char* name;
    float component;
    const char* shown;
    const char* length;
    const char* dot;
    const char* departure;
};
const WideCase WideCases[] = {
    {"Minus0_9999999", -0.9999999f, "-0.9999999", "1.732050601", "+3.00e+00", "3.000e+00"},
    {"Minus0_0001234567", -0.0001234567f, "-0.0001234567", "0.000213833", "+4.57e-08", "9.998e-01"},
};

TEST_F(FrameReadoutTest, TheWidestValuesPrintInFullAndApart) {
    for (const WideCase& c : WideCases) {
        SCOPED_TRACE(c.name);
        EnterDemo(CubeOrthoRow);
        const float v = c.component;
        UnitVectorFrame = {{v, v, v}, {v, v, v}, {v, v, v}};
        ScreenTurns = {4294967295u, {FindRotationKey(VK_UP), 1}};
        const Expected shown = {
            {{c.shown, c.shown, c.shown}, {c.shown, c.shown, c.shown}, {c.shown, c.shown, c.shown}},
            {c.length, c.length, c.length},
            {c.dot, c.dot, c.dot},
            "turns 4294967295, last: universe",
            c.departure,
            DegenerateSinceEntry};
        const std::vector<std::string> texts = ShownTexts();
        EXPECT_EQ(texts, ExpectedTexts(shown));
        ExpectColumnsApart(ReadoutLines());
        ASSERT_EQ(Press(VK_ESCAPE), 0);
    }
}

// An axis of length zero, as mixed keys held for about 1.5e9 presses give:
// it reads as zero, and the rotation since entry, which needs every axis's
// direction, says it has none. A mirror of the reset, -I, is a half turn
// (trace -3) whose symmetric part, -I + I, holds no axis. No cell may show
// a NaN or an infinity.
// Every dot is +0 and no turn was made, in each case.
struct ZeroAxisCase {
    const char* name;
    struct UnitVectorFrame frame;
    const char* axes[3][3];
    const char* lengths[3];
    const char* departure;
    const char* sinceEntry;
};
constexpr const char* MinusOne = "-1.000000";
constexpr const char* ZeroLength = "0.000000000";
const ZeroAxisCase ZeroAxisCases[] = {
    {"x of length zero",
     {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
     {{Zero, Zero, Zero}, {Zero, One, Zero}, {Zero, Zero, One}},
     {ZeroLength, UnitLength, UnitLength},
     "1.000e+00",
     "no direction"},
    {"z of length zero, x and y turned",
     {{StepCos, StepSin, 0}, {-StepSin, StepCos, 0}, {0, 0, 0}},
     {{C, S, Zero}, {MinusS, C, Zero}, {Zero, Zero, Zero}},
     {StepLength, StepLength, ZeroLength},
     "1.000e+00",
     "no direction"},
    {"all three of length zero",
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {{Zero, Zero, Zero}, {Zero, Zero, Zero}, {Zero, Zero, Zero}},
     {ZeroLength, ZeroLength, ZeroLength},
     "1.000e+00",
     "no direction"},
    {"the reset's mirror",
     {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
     {{MinusOne, Zero, Zero}, {Zero, MinusOne, Zero}, {Zero, Zero, MinusOne}},
     {UnitLength, UnitLength, UnitLength},
     "0.000e+00",
     "180.000 deg, no axis"},
};

TEST_F(FrameReadoutTest, AnAxisOfLengthZeroReadsAsZeroWithNoDirection) {
    for (const ZeroAxisCase& c : ZeroAxisCases) {
        SCOPED_TRACE(c.name);
        EnterDemo(CubeOrthoRow);
        UnitVectorFrame = c.frame;
        Expected shown = {{}, {}, {}, "turns 0, last: none", c.departure, c.sinceEntry};
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) {
                shown.axes[i][k] = c.axes[i][k];
            }
            shown.lengths[i] = c.lengths[i];
            shown.dots[i] = NoDots[i];
        }
        const std::vector<std::string> texts = ShownTexts();
        EXPECT_EQ(texts, ExpectedTexts(shown));
        for (const std::string& text : texts) {
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        }
        ASSERT_EQ(Press(VK_ESCAPE), 0);
    }
}

// The row that ran together: after 1,000 rolls x is still exactly (1, 0, 0)
// and y and z stay (0, p, q) and (0, -q, p), so every dot sums to +0 exactly;
// each dot's "+" is the font's widest sign.
TEST_F(FrameReadoutTest, TheDotsRowAfterAThousandRollsKeepsItsColumnsApart) {
    EnterDemo(CubeOrthoRow);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Press(VK_RIGHT), 0);
    }
    ClearCallLog();
    ASSERT_EQ(RunFrame(), 0);
    const std::vector<PrintedLine> lines = ReadoutLines();
    ASSERT_EQ(lines.size(), CellCount);
    const std::vector<PrintedLine> dots(lines.begin() + 15, lines.begin() + 19);
    EXPECT_EQ(Texts(dots), (std::vector<std::string>{"dots", "x.y +0.00e+00", "y.z +0.00e+00",
                                                     "z.x +0.00e+00"}));
    ExpectColumnsApart(lines);
}

// The count is of the screen: a return to the menu starts it again, a
// full-screen toggle does not.
TEST_F(FrameReadoutTest, TurnsCountFromTheScreensEntry) {
    EnterDemo(CubeOrthoRow);
    PressKeys({{VK_RIGHT, false}, {VK_UP, true}});
    EXPECT_EQ(ShownTexts()[19], "turns 2, last: universe");
    ASSERT_EQ(Press(VK_F1), 0);
    ASSERT_EQ(Press(VK_LEFT), 0);
    EXPECT_EQ(ShownTexts()[19], "turns 3, last: object");
    ASSERT_EQ(Press(VK_ESCAPE), 0);
    EnterDemo(InstructionsRow);
    EXPECT_EQ(Texts(ReadoutLines())[19], "turns 0, last: none");
    // Keys that do not turn are not counted.
    ASSERT_EQ(Press('A'), 0);
    EXPECT_EQ(ShownTexts()[19], "turns 0, last: none");
}

} // namespace
