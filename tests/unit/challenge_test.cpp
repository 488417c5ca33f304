// The challenge: the targets' frames, the ghost, the line, the match and
// the series, through the real controller and the recording GL fake.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/axes.h"
#include "engine/challenge.h"
#include "app/lines_view.h"
#include "engine/frame_readout.h"
#include "platform/panel.h"
#include "tests/unit/app_state.h"
#include "tests/unit/demo_keys.h"
#include "tests/unit/printed_text.h"

namespace {

// Menu rows.
constexpr int SquarePerspectiveRow = 1;
constexpr int CubePerspectiveRow = 2;
constexpr int SquareOrthoRow = 4;
constexpr int CubeWireRow = 8;
constexpr int InstructionsRow = 10;

// A run of one key.
struct KeyRun {
    uint32_t code;
    bool ctrl;
    int times;
};

std::vector<Key> Keys(const std::vector<KeyRun>& runs) {
    std::vector<Key> keys;
    for (const KeyRun& run : runs) {
        keys.insert(keys.end(), static_cast<size_t>(run.times), Key{run.code, run.ctrl});
    }
    return keys;
}

// The sequences the manual page gives for the ten targets, in keys.
const std::vector<KeyRun> ManualSequences[ChallengeTargetCount] = {
    {{VK_UP, false, 10}, {VK_RIGHT, false, 10}},
    {{VK_END, true, 10}, {VK_UP, false, 10}},
    {{VK_RIGHT, false, 20}, {VK_DOWN, true, 5}},
    {{VK_DOWN, false, 3}, {VK_LEFT, true, 3}},
    {{VK_NEXT, false, 10}, {VK_UP, true, 10}, {VK_RIGHT, false, 5}},
    {{VK_RIGHT, true, 10}, {VK_END, false, 10}},
    {{VK_UP, false, 6}, {VK_END, false, 6}, {VK_RIGHT, true, 6}},
    {{VK_LEFT, false, 15}, {VK_NEXT, true, 15}},
    {{VK_END, false, 2}, {VK_DOWN, true, 2}},
    {{VK_DOWN, false, 6}, {VK_LEFT, false, 8}, {VK_UP, false, 6}, {VK_END, true, 4}},
};
const int ManualPars[ChallengeTargetCount] = {20, 20, 25, 6, 25, 20, 18, 30, 4, 24};
// Each target's angle from the reset, as the manual page gives it: worked out
// outside the program by the turn formulas, each component rounded to a
// float when stored. Target 1 by hand: R = Ry(a) Rx(-a), a = 44.773, has the
// trace 2 cos a + cos^2 a = 1.9238, so acos(0.4619) = 62.5 degrees.
const char* const ManualAngles[ChallengeTargetCount] = {"62.5", "62.5", "91.7", "19.0", "71.7",
                                                        "62.5", "42.3", "92.1", "12.7", "46.6"};

// Right, Up, Left, Down: a net turn of 0.350 degrees about -z.
const std::vector<KeyRun> Commutator = {
    {VK_RIGHT, false, 1}, {VK_UP, false, 1}, {VK_LEFT, false, 1}, {VK_DOWN, false, 1}};

std::vector<KeyRun> Then(std::vector<KeyRun> first, const std::vector<KeyRun>& second,
                         int times = 1) {
    for (int i = 0; i < times; ++i) {
        first.insert(first.end(), second.begin(), second.end());
    }
    return first;
}

// The ghost's two colours, and the readout's orange, as the issue gives them.
constexpr float Ghost[3] = {0.55f, 0.55f, 1.0f};
constexpr float Matched[3] = {0.55f, 1.0f, 0.55f};

std::vector<FakePrimitive> LinesIn(const float (&colour)[3]) {
    std::vector<FakePrimitive> lines;
    for (const FakePrimitive& p : FakeGl().primitives) {
        if (p.mode == GL_LINES && p.red == colour[0] && p.green == colour[1] &&
            p.blue == colour[2]) {
            lines.push_back(p);
        }
    }
    return lines;
}

std::vector<PrintedLine> OrangeLines() {
    std::vector<PrintedLine> orange;
    for (const PrintedLine& line : PrintedLines()) {
        if (line.red == 1.0f && line.green == 0.6f && line.blue == 0.0f) {
            orange.push_back(line);
        }
    }
    return orange;
}

class ChallengeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        SwitchOnOverlay(ChallengeOverlay);
        OpenWithPanel();
        ResetOrientation();
        BuildChallengeTargets();
        ClearCallLog();
        ResetFakeGl();
    }
    void TearDown() override { ResetAppState(); }

    // As the entry opens it: with the panel's rows for the overlays on.
    void OpenWithPanel() {
        linesView.reserve(OverlayLineRows());
        displayWindowProc = WindowProc;
        ASSERT_TRUE(OpenDisplayWindow("Orvexa by Tamsworth", 600, 400, 16, false));
    }

    void EnterDemo(int row) {
        selection = row;
        ASSERT_EQ(Press(VK_RETURN), 0);
        ASSERT_EQ(menuActive, 0);
        ShowFrame();
    }

    // One frame with no key, its calls alone in the log and the fake.
    void ShowFrame() {
        ClearCallLog();
        FakeGl().primitives.clear();
        ASSERT_EQ(RunFrame(), 0);
    }

    // The challenge's line in the frame just shown: the one orange text on
    // the panel's first line. A panel of n lines is 16 + 20 (n - 1) + 8
    // rows high and its line k's baseline 16 + 20 k rows below its top; the
    // line starts 8 pixels in.
    std::string ChallengeLine(int line = 0) {
        const int rows = 16 + 20 * (DisplayPanel.lines - 1) + 8;
        const int baseline = rows - (16 + 20 * line);
        std::string text;
        for (const PrintedLine& printed : OrangeLines()) {
            // The pixel a raster position with identity matrices falls in,
            // in the panel's viewport, as wide as the window.
            const int width = compat::null::StateOf(DisplayWindow.hWnd).clientWidth;
            const int x = static_cast<int>(std::floor((printed.x + 1.0) * width / 2.0));
            const int y = static_cast<int>(std::floor((printed.y + 1.0) * rows / 2.0));
            if (y == baseline && x == 8) {
                EXPECT_TRUE(text.empty()) << "two texts at the start of line " << line;
                text = printed.text;
            }
        }
        return text;
    }

    void Leave() {
        ASSERT_EQ(Press(VK_ESCAPE), 0);
        ASSERT_EQ(menuActive, 1);
    }
};

// --- The targets -----------------------------------------------------------

// Target 1 by hand: ten Ups turn x and z by 44.773 degrees about y (cos
// 0.70990, sin 0.70430, shrunk by 0.99999989 a step), ten Rights then turn
// y and z about that x: y = c * (0, 1, 0) - s * z, z = c * z + s * (0, 1, 0).
TEST_F(ChallengeTest, TargetOneIsTenUpsThenTenRights) {
    const struct UnitVectorFrame& t = ChallengeTargets[0];
    const double expected[3][3] = {
        {0.70990, 0.0, -0.70430}, {-0.49604, 0.70990, -0.49998}, {0.49998, 0.70430, 0.50396}};
    const Vec3f* const axes[3] = {&t.xAxis, &t.yAxis, &t.zAxis};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(axes[i]->x, expected[i][0], 2e-5) << "axis " << i;
        EXPECT_NEAR(axes[i]->y, expected[i][1], 2e-5) << "axis " << i;
        EXPECT_NEAR(axes[i]->z, expected[i][2], 2e-5) << "axis " << i;
    }
    // Built with the program's own turns: exactly the frame the keys give.
    EnterDemo(CubePerspectiveRow);
    PressKeys(Keys(ManualSequences[0]));
    EXPECT_EQ(std::memcmp(&UnitVectorFrame, &t, sizeof t), 0);
}

// Each sequence is written as the manual's runs of keys.
TEST_F(ChallengeTest, TheSequencesAreTheManualsKeys) {
    for (int t = 0; t < ChallengeTargetCount; ++t) {
        SCOPED_TRACE("target " + std::to_string(t + 1));
        const ChallengeSequence& sequence = ChallengeSequences[t];
        ASSERT_EQ(static_cast<size_t>(sequence.runCount), ManualSequences[t].size());
        for (size_t i = 0; i < ManualSequences[t].size(); ++i) {
            EXPECT_EQ(sequence.runs[i].keyCode, ManualSequences[t][i].code);
            EXPECT_EQ(sequence.runs[i].ctrl, ManualSequences[t][i].ctrl ? 1 : 0);
            EXPECT_EQ(sequence.runs[i].presses, ManualSequences[t][i].times);
        }
    }
}

// The targets are built when the challenge first needs them, which may be on
// a turned screen or before start-up's reset: the orientation and the step
// stay exactly as they were.
TEST_F(ChallengeTest, BuildingTheTargetsLeavesTheFrameAndTheStepAsTheyWere) {
    RollObject(RotationStep.cosStep, RotationStep.sinStep);
    const struct UnitVectorFrame rolled = {{1, 0, 0},
                                           {0, 0.9969482421875f, -0.07806396484375f},
                                           {0, 0.07806396484375f, 0.9969482421875f}};
    BuildChallengeTargets();
    EXPECT_EQ(std::memcmp(&UnitVectorFrame, &rolled, sizeof rolled), 0);
    EXPECT_EQ(RotationStep.cosStep, 0.9969482421875f);
    EXPECT_EQ(RotationStep.sinStep, 0.07806396484375f);

    ResetFrameState(); // all zero, as before start-up
    BuildChallengeTargets();
    const struct UnitVectorFrame zero = {};
    EXPECT_EQ(std::memcmp(&UnitVectorFrame, &zero, sizeof zero), 0);
    EXPECT_EQ(RotationStep.cosStep, 0.0f);
    EXPECT_EQ(RotationStep.sinStep, 0.0f);
    // And still the targets of the keys.
    EXPECT_NEAR(ChallengeTargets[0].xAxis.x, 0.70990, 2e-5);
}

// Switched on with no targets built, the first object screen entered builds
// them: the same target 1 and the same picture of the object.
TEST_F(ChallengeTest, TheFirstEntryBuildsTheTargets) {
    ResetOverlayState();
    SwitchOnOverlay(ChallengeOverlay);
    EXPECT_EQ(ChallengeTargets[0].xAxis.x, 0.0f);
    EnterDemo(CubePerspectiveRow);
    EXPECT_NEAR(ChallengeTargets[0].xAxis.x, 0.70990, 2e-5);
    EXPECT_EQ(ChallengeLine(), "target 1: 62.5 deg to go, turns 0, par 20");
    const struct UnitVectorFrame identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(std::memcmp(&UnitVectorFrame, &identity, sizeof identity), 0);
}

TEST_F(ChallengeTest, EachTargetIsMatchedByTheManualsKeysAtItsPar) {
    for (int t = 0; t < ChallengeTargetCount; ++t) {
        SCOPED_TRACE("target " + std::to_string(t + 1));
        EXPECT_EQ(ChallengePar(t), ManualPars[t]);
        EnterDemo(CubePerspectiveRow);
        ASSERT_EQ(ChallengeState.target, t);
        EXPECT_EQ(ChallengeLine(), "target " + std::to_string(t + 1) + ": " + ManualAngles[t] +
                                       " deg to go, turns 0, par " + std::to_string(ManualPars[t]));
        PressKeys(Keys(ManualSequences[t]));
        ShowFrame();
        const std::string n = std::to_string(ManualPars[t]);
        EXPECT_EQ(ChallengeLine(), "target " + std::to_string(t + 1) + ": matched in " + n +
                                       " turns (par " + n + ")");
        Leave();
    }
    // After the tenth the series starts again at the first.
    EnterDemo(CubePerspectiveRow);
    EXPECT_EQ(ChallengeLine(), "target 1: 62.5 deg to go, turns 0, par 20");
}

// --- The ghost --------------------------------------------------------------

// The Square's corner 0, (0, 100, 100), at target 1: 100 y + 100 z =
// (0.395, 141.42, 0.395), placed at depth 800. The ghost's segments are cut
// into dashes, the first starting at the first corner; then come its axes,
// in the axis colours over black.
TEST_F(ChallengeTest, TheGhostIsTheModelsOutlineAtTheTargetAfterTheObject) {
    struct Case {
        int row;
        size_t objectPrimitives; // the screen's own picture at the reset
        size_t segments;
        float cornerX;
        float cornerY;
    };
    const Case cases[] = {
        {SquarePerspectiveRow, 1, 4, 141.42f / 800.395f * 6.0f, 0.395f / 800.395f * 6.0f},
        {SquareOrthoRow, 1, 4, 141.42f / 150.0f, 0.395f / 150.0f},
        {CubePerspectiveRow, 1, 15, 0, 0},
        {CubeWireRow, 15, 15, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MenuTable[c.row].label);
        EnterDemo(c.row);
        const std::vector<FakePrimitive> ghost = LinesIn(Ghost);
        ASSERT_GT(ghost.size(), 2 * c.segments);
        EXPECT_TRUE(LinesIn(Matched).empty());
        // Right after every primitive of the object, one run of dashes; the
        // panel's rule under the picture, which is no part of it, last.
        std::vector<FakePrimitive> all = FakeGl().primitives;
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.back().red, 0.3f);
        all.pop_back();
        ASSERT_GT(all.size(), c.objectPrimitives + ghost.size());
        for (size_t i = 0; i < ghost.size(); ++i) {
            EXPECT_EQ(all[c.objectPrimitives + i], ghost[i]);
        }
        for (size_t i = c.objectPrimitives + ghost.size(); i < all.size(); ++i) {
            const FakePrimitive& p = all[i];
            const int lit = (p.red != 0.0f) + (p.green != 0.0f) + (p.blue != 0.0f);
            EXPECT_TRUE(lit == 0 ||
                        (lit == 1 && (p.red == 1.0f || p.green == 1.0f || p.blue == 1.0f)))
                << "the ghost's axes: black, or pure red, green or blue";
        }
        if (c.segments == 4) {
            EXPECT_NEAR(ghost[0].vertices[0].first, c.cornerX, 2e-4);
            EXPECT_NEAR(ghost[0].vertices[0].second, c.cornerY, 2e-4);
        }
        EXPECT_EQ(ChallengeLine(), "target 1: 62.5 deg to go, turns 0, par 20");
        Leave();
    }
}

TEST_F(ChallengeTest, TheInstructionsScreenHasNone) {
    EnterDemo(InstructionsRow);
    EXPECT_TRUE(LinesIn(Ghost).empty());
    EXPECT_TRUE(OrangeLines().empty());
    PressKeys(Keys(ManualSequences[0]));
    ShowFrame();
    EXPECT_TRUE(OrangeLines().empty());
    Leave();
    EnterDemo(CubePerspectiveRow);
    EXPECT_EQ(ChallengeLine(), "target 1: 62.5 deg to go, turns 0, par 20");
}

// --- The match --------------------------------------------------------------

struct MatchCase {
    const char* name;
    std::vector<KeyRun> runs;
    const char* line;
};

// Target 1 is M = Ry(+a) Rx(-a) with a = 44.773 degrees. As turns about the
// universe's axes, which multiply on the left, the same M is Rx(-a) first,
// then Ry(+a): roll clockwise as Right does at the reset, which about the
// universe's x is Ctrl+Left; then pitch the far end down as Up does, which
// about the universe's y is Ctrl+Down. Each commutator loop first adds
// 0.350 degrees about -z: six are 2.10, inside 2.24; seven are 2.45.
TEST_F(ChallengeTest, TargetOneIsMatchedWithinHalfAStepOnly) {
    const std::vector<KeyRun> own = ManualSequences[0];
    const MatchCase cases[] = {
        {"its own keys", own, "target 1: matched in 20 turns (par 20)"},
        {"the universe's turns in reverse order",
         {{VK_LEFT, true, 10}, {VK_DOWN, true, 10}},
         "target 1: matched in 20 turns (par 20)"},
        {"six commutator loops first", Then(Then({}, Commutator, 6), own),
         "target 1: matched in 44 turns (par 20)"},
        {"one press short",
         {{VK_UP, false, 10}, {VK_RIGHT, false, 9}},
         "target 1: 4.5 deg to go, turns 19, par 20"},
        {"one press beyond",
         {{VK_UP, false, 10}, {VK_RIGHT, false, 11}},
         "target 1: 4.5 deg to go, turns 21, par 20"},
        {"seven commutator loops first", Then(Then({}, Commutator, 7), own),
         "target 1: 2.4 deg to go, turns 48, par 20"},
        {"the universe's turns in the keys' order",
         {{VK_DOWN, true, 10}, {VK_LEFT, true, 10}},
         "target 1: 33.4 deg to go, turns 20, par 20"},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnterDemo(CubePerspectiveRow);
        ASSERT_EQ(ChallengeState.target, 0);
        PressKeys(Keys(c.runs));
        ShowFrame();
        EXPECT_EQ(ChallengeLine(), c.line);
        const bool matched = std::string(c.line).find("matched") != std::string::npos;
        // The cube's fifteen segments, cut into dashes, all in one colour.
        EXPECT_GT(LinesIn(matched ? Matched : Ghost).size(), 15u);
        EXPECT_TRUE(LinesIn(matched ? Ghost : Matched).empty());
        // Start the series again for the next case.
        Leave();
        ChallengeState = {0, 0, 0, 0};
    }
}

// Turns after the match still count; one that leaves the tolerance shows the
// angle again, and the series still goes on.
TEST_F(ChallengeTest, TurnsAfterTheMatchStillCount) {
    EnterDemo(CubePerspectiveRow);
    PressKeys(Keys(Then(ManualSequences[0], Commutator)));
    ShowFrame();
    EXPECT_EQ(ChallengeLine(), "target 1: matched in 24 turns (par 20)");
    PressKeys({{VK_END, false}});
    ShowFrame();
    EXPECT_EQ(ChallengeLine().substr(0, 10), "target 1: ");
    EXPECT_NE(ChallengeLine().find("deg to go, turns 25, par 20"), std::string::npos);
    EXPECT_GT(LinesIn(Ghost).size(), 15u);
    EXPECT_TRUE(LinesIn(Matched).empty());
    // A full-screen toggle is no new entry.
    ASSERT_EQ(Press(VK_F1), 0);
    ShowFrame();
    EXPECT_NE(ChallengeLine().find("turns 25, par 20"), std::string::npos);
    Leave();
    EnterDemo(CubeWireRow);
    EXPECT_EQ(ChallengeLine(), "target 2: 62.5 deg to go, turns 0, par 20");
}

TEST_F(ChallengeTest, WithoutAMatchTheNextEntryShowsTheSameTarget) {
    EnterDemo(CubePerspectiveRow);
    PressKeys(Keys({{VK_UP, false, 10}}));
    Leave();
    EnterDemo(SquareOrthoRow);
    EXPECT_EQ(ChallengeLine(), "target 1: 62.5 deg to go, turns 0, par 20");
}

// With the readout too: the challenge's line first, in the panel's first
// row, the readout's eight lines under it.
TEST_F(ChallengeTest, WithTheReadoutTheLineComesFirst) {
    CloseDisplayWindow();
    SwitchOnOverlay(FrameReadoutOverlay);
    OpenWithPanel();
    EXPECT_EQ(DisplayPanel.lines, 9);
    EnterDemo(CubePerspectiveRow);
    EXPECT_EQ(ChallengeLine(0), "target 1: 62.5 deg to go, turns 0, par 20");
    EXPECT_EQ(ChallengeLine(1), "x axis");
    EXPECT_EQ(ChallengeLine(6), "since entry 0.000 deg, no axis");
    EXPECT_EQ(ChallengeLine(8), "quaternion");
    // The Instructions screen has no challenge: its row stays empty and the
    // readout keeps its place.
    Leave();
    EnterDemo(InstructionsRow);
    EXPECT_EQ(ChallengeLine(0), "");
    EXPECT_EQ(ChallengeLine(1), "x axis");
}

// An object with an axis of length zero has no direction, so no angle to the
// target: the line says so, and it matches nothing, not even at no angle.
TEST_F(ChallengeTest, AnAxisOfLengthZeroMatchesNoTarget) {
    const struct UnitVectorFrame frames[] = {
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const struct UnitVectorFrame& frame : frames) {
        EnterDemo(CubePerspectiveRow);
        UnitVectorFrame = frame;
        ShowFrame();
        EXPECT_EQ(ChallengeLine(), "target 1: no direction, turns 0, par 20");
        EXPECT_EQ(ChallengeState.matched, 0);
        EXPECT_EQ(LinesIn(Matched).size(), 0u);
        EXPECT_FALSE(LinesIn(Ghost).empty());
        Leave();
        EXPECT_EQ(ChallengeState.next, 0);
    }
}

// --- Skipping with N --------------------------------------------------------

// N gives up the target shown: the line says so, the ghost stays, and the
// next entry shows the next target. A second N, or one after a match, gives
// up nothing more; on the Instructions screen N does nothing.
TEST_F(ChallengeTest, NSkipsToTheNextTargetAtTheNextEntry) {
    EnterDemo(CubePerspectiveRow);
    ASSERT_EQ(Press('N'), 0);
    ShowFrame();
    EXPECT_EQ(ChallengeLine(), "target 1 skipped: next time target 2");
    EXPECT_GT(LinesIn(Ghost).size(), 15u) << "the ghost stays";
    ASSERT_EQ(Press('N'), 0);
    ShowFrame();
    EXPECT_EQ(ChallengeLine(), "target 1 skipped: next time target 2");
    Leave();
    EnterDemo(SquareOrthoRow);
    EXPECT_EQ(ChallengeLine(), "target 2: 62.5 deg to go, turns 0, par 20");
    // Matched, N leaves the match and the series as they are.
    PressKeys(Keys(ManualSequences[1]));
    ASSERT_EQ(Press('N'), 0);
    ShowFrame();
    EXPECT_EQ(ChallengeLine(), "target 2: matched in 20 turns (par 20)");
    PressKeys({{VK_END, false}, {VK_END, false}});
    ShowFrame();
    EXPECT_NE(ChallengeLine().find(" deg to go, turns 22, par 20"), std::string::npos)
        << "turned away, not skipped: " << ChallengeLine();
    Leave();
    EnterDemo(InstructionsRow);
    ASSERT_EQ(Press('N'), 0);
    ShowFrame();
    EXPECT_TRUE(OrangeLines().empty());
    Leave();
    EnterDemo(CubeWireRow);
    EXPECT_EQ(ChallengeLine(), "target 3: 91.7 deg to go, turns 0, par 25");
    // After the tenth, the first.
    for (int t = 3; t <= 10; ++t) {
        ASSERT_EQ(Press('N'), 0);
        Leave();
        EnterDemo(CubeWireRow);
    }
    EXPECT_EQ(ChallengeLine(), "target 1: 62.5 deg to go, turns 0, par 20");
}

// Without the challenge N is a key like any other that turns nothing: the
// frame's calls are those of a frame with no key at all.
TEST_F(ChallengeTest, WithoutTheChallengeNDoesNothing) {
    ResetOverlayState();
    EnterDemo(CubePerspectiveRow);
    ShowFrame();
    const std::vector<std::string> plain = DescribeLog();
    WindowProc(DisplayWindow.hWnd, WM_KEYDOWN, 'N', 0);
    ShowFrame();
    EXPECT_EQ(DescribeLog(), plain);
    ShowFrame();
    EXPECT_EQ(DescribeLog(), plain);
    const struct UnitVectorFrame identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(std::memcmp(&UnitVectorFrame, &identity, sizeof identity), 0);
}

// --- A target of one's own ---------------------------------------------------

// The series becomes the one target the written presses reach from the
// reset, par their count, shown again after it is matched.
TEST_F(ChallengeTest, ATargetOfOnesOwnIsTheWholeSeries) {
    char error[256] = "";
    ASSERT_TRUE(SetChallengeTarget("U10 ^P3 R2", error, sizeof error)) << error;
    EXPECT_EQ(ChallengeSeriesLength(), 1);
    EXPECT_EQ(ChallengePar(0), 15);
    EnterDemo(CubePerspectiveRow);
    const std::string line = ChallengeLine();
    EXPECT_EQ(line.substr(0, 10), "target 1: ");
    EXPECT_NE(line.find(" deg to go, turns 0, par 15"), std::string::npos) << line;
    // Exactly the frame the same keys give.
    PressKeys(Keys({{VK_UP, false, 10}, {VK_NEXT, true, 3}, {VK_RIGHT, false, 2}}));
    EXPECT_EQ(std::memcmp(&UnitVectorFrame, &ChallengeTargets[0], sizeof UnitVectorFrame), 0);
    ShowFrame();
    EXPECT_EQ(ChallengeLine(), "target 1: matched in 15 turns (par 15)");
    Leave();
    EnterDemo(CubeWireRow);
    EXPECT_NE(ChallengeLine().find("turns 0, par 15"), std::string::npos);
    ASSERT_EQ(Press('N'), 0);
    ShowFrame();
    EXPECT_EQ(ChallengeLine(), "target 1 skipped: next time target 1");
}

// A refused sequence says why and where, and leaves the ten targets.
TEST_F(ChallengeTest, AMalformedTargetIsRefusedAndTheSeriesStays) {
    char error[256] = "";
    EXPECT_FALSE(SetChallengeTarget("U10 Q", error, sizeof error));
    EXPECT_EQ(std::string(error),
              "character 5 ('Q') is not a key: the keys are U D L R E P, with ^ before one for "
              "Ctrl and a count after it");
    EXPECT_EQ(ChallengeSeriesLength(), 10);
    ASSERT_TRUE(SetChallengeTarget("D", error, sizeof error));
    EXPECT_FALSE(SetChallengeTarget("^", error, sizeof error));
    EXPECT_EQ(ChallengeSeriesLength(), 1);
    EXPECT_EQ(ChallengePar(0), 1) << "the target set before stays";
    ResetProgramState();
    EXPECT_EQ(ChallengeSeriesLength(), 10);
}

// --- Poses the model's symmetry hides ---------------------------------------

// Target 3 is Right x20 (a roll of 20 steps, 89.55 degrees: nearly the
// cube's own quarter-turn symmetry), then Ctrl+Down x5, the far end down by
// 5 steps (22.39 degrees) about the universe's y. Ctrl+Down x5 alone leaves
// the cube lying inside the ghost's wire frame, 89.5 degrees off. The
// target's y axis is then R(0, 1, 0) with the roll first: (0, C, -S), C =
// cos 89.55, S = sin 89.55; then the pitch: (-S sin p, C, -S cos p), p =
// 22.39: at 260 from depth 800 its tip is at (0.0176, -2.058) on the plane,
// down, where the cube's own y points right, to (1.95, 0).
TEST_F(ChallengeTest, TheGhostsAxesTellTargetThreeFromTheCubeInsideIt) {
    SwitchOnOverlay(AxesOverlay);
    for (int skipped = 0; skipped < 2; ++skipped) {
        EnterDemo(CubePerspectiveRow);
        ASSERT_EQ(Press('N'), 0);
        Leave();
    }
    EnterDemo(CubePerspectiveRow);
    PressKeys(Keys({{VK_DOWN, true, 5}}));
    ShowFrame();
    EXPECT_EQ(ChallengeLine(), "target 3: 89.5 deg to go, turns 5, par 25");

    const double step = std::atan2(2558.0, 32668.0);
    const double shrink = std::sqrt(32668.0 * 32668.0 + 2558.0 * 2558.0) / 32768.0;
    const double C = std::pow(shrink, 20) * std::cos(20 * step);
    const double S = std::pow(shrink, 20) * std::sin(20 * step);
    const double cp = std::pow(shrink, 5) * std::cos(5 * step);
    const double sp = std::pow(shrink, 5) * std::sin(5 * step);
    const double depth = 800 - 260 * S * sp;
    const double tipU = 6 * 260 * C / depth;
    const double tipV = 6 * -260 * S * cp / depth;
    EXPECT_NEAR(tipU, 0.0176, 1e-4);
    EXPECT_NEAR(tipV, -2.0577, 1e-4);

    const float green[3] = {0.0f, 1.0f, 0.0f};
    const std::vector<FakePrimitive> greens = LinesIn(green);
    std::vector<FakePrimitive> dashes;
    int solid = 0;
    for (const FakePrimitive& p : greens) {
        if (std::fabs(p.vertices[1].first - 1.95) < 1e-4 && p.vertices[0].first == 0.0f &&
            p.vertices[1].second == 0.0f) {
            ++solid;                              // the cube's own y, one line to the right
        } else if (p.vertices[0].first > -2.5f) { // not the universe's, in the corner
            dashes.push_back(p);
        }
    }
    EXPECT_EQ(solid, 1);
    ASSERT_GT(dashes.size(), 9u) << "the target's y, dashed";
    EXPECT_NEAR(dashes.front().vertices[0].first, 0.0, 1e-5);
    EXPECT_NEAR(dashes.front().vertices[0].second, 0.0, 1e-5);
    EXPECT_NEAR(dashes.back().vertices[1].first, tipU, 1e-4);
    EXPECT_NEAR(dashes.back().vertices[1].second, tipV, 1e-4);
    for (const FakePrimitive& p : dashes) {
        for (const auto& [u, v] : p.vertices) {
            EXPECT_NEAR(u * tipV - v * tipU, 0.0, 1e-4) << "on the line to the tip";
        }
    }
}

// --- Without the option -----------------------------------------------------

// Every object screen makes exactly the calls it made before, and the
// series does not move, whatever the keys.
TEST_F(ChallengeTest, WithoutTheOptionNothingIsDrawnOrChanged) {
    for (int row = 1; row < MenuRowCount; ++row) {
        SCOPED_TRACE(MenuTable[row].label);
        ResetOverlayState(); // the challenge off
        EnterDemo(row);
        PressKeys(Keys(ManualSequences[0]));
        ShowFrame();
        const std::vector<std::string> without = DescribeLog();
        EXPECT_TRUE(LinesIn(Ghost).empty());
        EXPECT_TRUE(LinesIn(Matched).empty());
        EXPECT_TRUE(OrangeLines().empty());
        EXPECT_EQ(ChallengeState.target, 0);
        EXPECT_EQ(ChallengeState.next, 0);
        EXPECT_EQ(ChallengeState.matched, 0);

        SwitchOnOverlay(ChallengeOverlay);
        ShowFrame();
        const std::vector<std::string> with = DescribeLog();
        ASSERT_GE(with.size(), without.size());
        EXPECT_EQ(std::vector<std::string>(with.begin(),
                                           with.begin() + static_cast<long>(without.size())),
                  without);
        EXPECT_EQ(with.size() > without.size(), row != InstructionsRow);
        Leave();
    }
}

} // namespace
