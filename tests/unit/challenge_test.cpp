// The challenge: the targets' frames, the ghost, the line, the match and
// the series, through the real controller and the recording GL fake.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/challenge.h"
#include "engine/frame_readout.h"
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
        displayWindowProc = WindowProc;
        ASSERT_TRUE(OpenDisplayWindow("Orvexa by Tamsworth", 600, 400, 16, false));
        ResetOrientation();
        BuildChallengeTargets();
        ClearCallLog();
        ResetFakeGl();
    }
    void TearDown() override { ResetAppState(); }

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

    // The challenge's line in the frame just shown: the one orange line at
    // the lowest row.
    std::string ChallengeLine(int row = 25) {
        std::string text;
        for (const PrintedLine& line : OrangeLines()) {
            if (line.y == GridY(row)) {
                EXPECT_EQ(line.x, GridX(0));
                EXPECT_TRUE(text.empty()) << "two lines in row " << row;
                text = line.text;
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
// (0.395, 141.42, 0.395), placed at depth 800.
TEST_F(ChallengeTest, TheGhostIsTheModelsOutlineAtTheTargetAfterTheObject) {
    struct Case {
        int row;
        size_t segments;
        float cornerX;
        float cornerY;
    };
    const Case cases[] = {
        {SquarePerspectiveRow, 4, 141.42f / 800.395f * 6.0f, 0.395f / 800.395f * 6.0f},
        {SquareOrthoRow, 4, 141.42f / 150.0f, 0.395f / 150.0f},
        {CubePerspectiveRow, 15, 0, 0},
        {CubeWireRow, 15, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MenuTable[c.row].label);
        EnterDemo(c.row);
        const std::vector<FakePrimitive> ghost = LinesIn(Ghost);
        ASSERT_EQ(ghost.size(), c.segments);
        EXPECT_TRUE(LinesIn(Matched).empty());
        // After every primitive of the object.
        const std::vector<FakePrimitive>& all = FakeGl().primitives;
        ASSERT_GT(all.size(), ghost.size());
        for (size_t i = 0; i < ghost.size(); ++i) {
            EXPECT_EQ(all[all.size() - ghost.size() + i], ghost[i]);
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
        EXPECT_EQ(LinesIn(Matched).size(), matched ? 15u : 0u);
        EXPECT_EQ(LinesIn(Ghost).size(), matched ? 0u : 15u);
        // Start the series again for the next case.
        Leave();
        ChallengeState = {0, 0, 0};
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
    EXPECT_EQ(LinesIn(Ghost).size(), 15u);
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

// With the readout too: its six rows stay where they were, and the
// challenge's line takes the row above them.
TEST_F(ChallengeTest, WithTheReadoutTheLineTakesTheRowAbove) {
    SwitchOnOverlay(FrameReadoutOverlay);
    EnterDemo(CubePerspectiveRow);
    std::vector<float> rows;
    for (const PrintedLine& line : OrangeLines()) {
        if (line.x == GridX(0)) {
            rows.push_back(line.y);
        }
    }
    EXPECT_EQ(rows, (std::vector<float>{GridY(19), GridY(20), GridY(21), GridY(22), GridY(23),
                                        GridY(24), GridY(25)}));
    EXPECT_EQ(ChallengeLine(19), "target 1: 62.5 deg to go, turns 0, par 20");
    EXPECT_EQ(ChallengeLine(25), "since entry 0.000 deg, no axis");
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
        EXPECT_EQ(LinesIn(Ghost).size(), 15u);
        Leave();
        EXPECT_EQ(ChallengeState.next, 0);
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
