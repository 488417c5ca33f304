// The frame readout: its numbers against values worked out by hand, and
// where it prints, through the real controller and the recording GL fake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/unit/app_state.h"
#include "tests/unit/demo_keys.h"
#include "tests/unit/printed_text.h"

namespace {

// The step's cosine and sine, 32668/32768 and 2558/32768, to 7 digits.
constexpr const char* C = "0.9969482";
constexpr const char* S = "0.07806396";
constexpr const char* MinusS = "-0.07806396";
constexpr const char* One = "1.000000";
constexpr const char* Zero = "0.000000";
// sqrt(cos^2 + sin^2) = sqrt(1073741588) / 32768 = 0.999999890104...
constexpr const char* StepLength = "0.999999890";
constexpr const char* UnitLength = "1.000000000";

// The readout's cells, in printing order: (column, row), hand-placed below
// the objects: three axis rows of a label, three components and a length,
// a row of dots, a row of turns and the departure, and the rotation since
// the screen was entered.
struct Cell {
    int column;
    int row;
};
const Cell ReadoutCells[] = {
    {0, 20}, {8, 20},  {24, 20}, {40, 20}, {56, 20}, // x axis
    {0, 21}, {8, 21},  {24, 21}, {40, 21}, {56, 21}, // y axis
    {0, 22}, {8, 22},  {24, 22}, {40, 22}, {56, 22}, // z axis
    {0, 23}, {8, 23},  {24, 23}, {40, 23},           // dots
    {0, 24}, {40, 24},                               // turns, departure
    {0, 25},                                         // since entry
};
constexpr size_t CellCount = sizeof ReadoutCells / sizeof ReadoutCells[0];

// What a person reads: the frame's numbers as the readout's 21 texts.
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

constexpr int CubeOrthoRow = 5;
constexpr int InstructionsRow = 10;

class FrameReadoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        frameReadout = 1;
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

    // One frame with no key, and what its readout says.
    std::vector<std::string> ShownTexts() {
        ClearCallLog();
        EXPECT_EQ(RunFrame(), 0);
        return Texts(ReadoutLines());
    }
};

// --- Where it prints --------------------------------------------------------

TEST_F(FrameReadoutTest, EveryDemoScreenPrintsItInTheLowerRowsAfterItsPicture) {
    for (int row = 1; row < MenuRowCount; ++row) {
        SCOPED_TRACE(MenuTable[row].label);
        EnterDemo(row);
        const std::vector<PrintedLine> readout = ReadoutLines();
        ASSERT_EQ(readout.size(), CellCount);
        for (size_t i = 0; i < CellCount; ++i) {
            SCOPED_TRACE(readout[i].text);
            EXPECT_EQ(readout[i].x, GridX(ReadoutCells[i].column));
            EXPECT_EQ(readout[i].y, GridY(ReadoutCells[i].row));
        }
        // After the whole picture: its last line or polygon, and on the
        // Instructions screen its key lines too, come first.
        const int lastShape = LastIndexOf("glEnd");
        ASSERT_GE(lastShape, 0);
        EXPECT_GT(readout.front().logIndex, static_cast<size_t>(lastShape));
        const std::vector<PrintedLine> all = PrintedLines();
        const size_t others = row == InstructionsRow ? 8 : 0;
        ASSERT_EQ(all.size(), others + CellCount);
        EXPECT_EQ(all[others].logIndex, readout.front().logIndex);
        // Placed in the text plane, whatever the picture left the matrix at.
        const std::vector<std::string> names = CallNames();
        const int first = static_cast<int>(readout.front().logIndex);
        int identity = -1;
        for (int i = first; i > lastShape; --i) {
            if (names[static_cast<size_t>(i)] == "glLoadIdentity") {
                identity = i;
                break;
            }
        }
        ASSERT_GT(identity, lastShape);
        EXPECT_EQ(CallLog()[static_cast<size_t>(identity) + 1].name, "glTranslatef");
        EXPECT_EQ(CallLog()[static_cast<size_t>(identity) + 1].args,
                  (std::vector<double>{0, 0, -12}));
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
        frameReadout = 0;
        EnterDemo(row);
        ASSERT_EQ(Press(VK_DOWN), 0);
        ClearCallLog();
        ASSERT_EQ(RunFrame(), 0);
        const std::vector<std::string> without = DescribeLog();
        const struct UnitVectorFrame turned = UnitVectorFrame;
        EXPECT_TRUE(ReadoutLines().empty());

        frameReadout = 1;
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
    EXPECT_EQ(Texts(ReadoutLines()), ExpectedTexts(reset));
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
    ASSERT_EQ(texts.size(), CellCount);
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
