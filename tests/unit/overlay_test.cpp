// The list of overlays as the demo frame runs it: when each hook runs, in
// what order, with what screen and turn, through the real controller.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/overlay.h"
#include "tests/unit/app_state.h"
#include "tests/unit/demo_keys.h"

namespace {

// What the recording overlays heard, in order.
std::vector<std::string> Heard;

bool AtIdentity() {
    const struct UnitVectorFrame identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    return std::memcmp(&UnitVectorFrame, &identity, sizeof identity) == 0;
}

std::string Screen(const ScreenKind& screen) {
    return std::to_string(screen.objectScreen) + "/" +
           std::to_string(static_cast<int>(screen.projection));
}

// Where in the frame's calls a draw hook ran: after how many calls.
size_t DrawnAfter = 0;

template <char Name> struct Recorder {
    static void Enter(const ScreenKind& screen) {
        Heard.push_back(std::string(1, Name) + " enter " + Screen(screen) +
                        (AtIdentity() ? " reset" : " turned"));
    }
    static void AfterTurn(const ScreenKind& screen, const Turn& turn) {
        Heard.push_back(std::string(1, Name) + " turn " + Screen(screen) + " " + turn.key->name +
                        (turn.ctrl != 0 ? " ctrl" : "") + " count " +
                        std::to_string(ScreenTurns.count));
    }
    static void Draw(const ScreenKind& screen) {
        DrawnAfter = CallLog().size();
        Heard.push_back(std::string(1, Name) + " draw " + Screen(screen) +
                        (AtIdentity() ? " reset" : " turned"));
    }
    static void Reset() { Heard.push_back(std::string(1, Name) + " reset"); }
    // Takes the key of its own letter only.
    static int32_t Key(const ScreenKind& screen, uint32_t keyCode) {
        const bool mine = keyCode == static_cast<uint32_t>(Name);
        Heard.push_back(std::string(1, Name) + " key " + Screen(screen) + " " +
                        std::to_string(keyCode) + (mine ? " taken" : ""));
        return mine ? 1 : 0;
    }
    static constexpr Overlay overlay = {"recorder", Enter, AfterTurn, Draw, Reset, Key};
};

const Overlay& A = Recorder<'A'>::overlay;
const Overlay& B = Recorder<'B'>::overlay;
// All hooks null: the list runs past it.
constexpr Overlay Silent = {"silent", nullptr, nullptr, nullptr, nullptr, nullptr};

constexpr int CubeOrthoRow = 5;
constexpr int InstructionsRow = 10;

class OverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        Heard.clear();
        displayWindowProc = WindowProc;
        ASSERT_TRUE(OpenDisplayWindow("Orvexa by Tamsworth", 600, 400, 16, false));
        ResetOrientation();
    }
    void TearDown() override { ResetAppState(); }

    void Enter(int row) {
        selection = row;
        ASSERT_EQ(Press(VK_RETURN), 0);
        ASSERT_EQ(menuActive, 0);
    }
    std::vector<std::string> Frame(uint32_t key = 0, bool ctrl = false) {
        Heard.clear();
        ClearCallLog();
        if (key != 0) {
            compat::null::HoldKey(VK_CONTROL, ctrl);
            WindowProc(DisplayWindow.hWnd, WM_KEYDOWN, key, 0);
        }
        EXPECT_EQ(RunFrame(), 0);
        compat::null::HoldKey(VK_CONTROL, false);
        return Heard;
    }
};

using Lines = std::vector<std::string>;

// Each row's kind, as the menu describes its screen: 0 the perspective,
// 1 the solid orthographic, 2 the wire orthographic projection.
TEST_F(OverlayTest, EachScreenIsEnteredWithItsKindAfterTheReset) {
    const char* const kinds[MenuRowCount] = {"",    "1/0", "1/0", "1/0", "1/1", "1/1",
                                             "1/1", "1/0", "1/0", "1/0", "0/2"};
    SwitchOnOverlay(A);
    for (int row = 1; row < MenuRowCount; ++row) {
        SCOPED_TRACE(row);
        Enter(row);
        const std::string kind = kinds[row];
        // The frame left turned by the last screen is reset before the hook.
        EXPECT_EQ(Frame(), (Lines{"A enter " + kind + " reset", "A draw " + kind + " reset"}));
        EXPECT_EQ(Frame(VK_RIGHT),
                  (Lines{"A draw " + kind + " reset", "A turn " + kind + " Right count 1"}));
        ASSERT_EQ(Press(VK_ESCAPE), 0);
    }
}

// The picture first, then the overlays in the order switched on; the turn
// after both, so the draws see the frame before it.
TEST_F(OverlayTest, HooksRunInTheListsOrderAfterThePictureAndBeforeTheTurn) {
    SwitchOnOverlay(B);
    SwitchOnOverlay(Silent);
    SwitchOnOverlay(A);
    Enter(CubeOrthoRow);
    EXPECT_EQ(
        Frame(VK_END, true),
        (Lines{"B enter 1/1 reset", "A enter 1/1 reset", "B draw 1/1 reset", "A draw 1/1 reset",
               "B turn 1/1 End ctrl count 1", "A turn 1/1 End ctrl count 1"}));
    EXPECT_GT(DrawnAfter, static_cast<size_t>(LastIndexOf("glEnd")));
    EXPECT_EQ(Frame(VK_NEXT),
              (Lines{"B draw 1/1 turned", "A draw 1/1 turned", "B turn 1/1 Page Down count 2",
                     "A turn 1/1 Page Down count 2"}));
    EXPECT_EQ(ScreenTurns.last.key->keyCode, static_cast<uint32_t>(VK_NEXT));
    EXPECT_EQ(ScreenTurns.last.ctrl, 0);
}

// A key the screen has no use for goes to the overlays in the list's order
// until one takes it; rotation keys, Enter and Esc go to none of them.
TEST_F(OverlayTest, AKeyGoesDownTheListUntilOneTakesIt) {
    SwitchOnOverlay(B);
    SwitchOnOverlay(A);
    Enter(CubeOrthoRow);
    Frame();
    EXPECT_EQ(Frame('B'), (Lines{"B draw 1/1 reset", "A draw 1/1 reset", "B key 1/1 66 taken"}));
    EXPECT_EQ(Frame('A'), (Lines{"B draw 1/1 reset", "A draw 1/1 reset", "B key 1/1 65",
                                 "A key 1/1 65 taken"}));
    EXPECT_EQ(Frame('N'),
              (Lines{"B draw 1/1 reset", "A draw 1/1 reset", "B key 1/1 78", "A key 1/1 78"}));
    EXPECT_EQ(Frame(VK_UP), (Lines{"B draw 1/1 reset", "A draw 1/1 reset", "B turn 1/1 Up count 1",
                                   "A turn 1/1 Up count 1"}));
    EXPECT_EQ(Frame(VK_ESCAPE), (Lines{"B draw 1/1 turned", "A draw 1/1 turned"}));
    // On the menu no key reaches them.
    EXPECT_EQ(Frame('A'), Lines{});
}

TEST_F(OverlayTest, AnOverlaySwitchedOnTwiceIsOneEntry) {
    EXPECT_EQ(AnyOverlayOn(), 0);
    EXPECT_FALSE(OverlayOn(A));
    EXPECT_TRUE(SwitchOnOverlay(A));
    EXPECT_TRUE(SwitchOnOverlay(A));
    EXPECT_TRUE(OverlayOn(A));
    EXPECT_FALSE(OverlayOn(B));
    EXPECT_EQ(AnyOverlayOn(), 1);
    Enter(InstructionsRow);
    EXPECT_EQ(Frame(VK_UP),
              (Lines{"A enter 0/2 reset", "A draw 0/2 reset", "A turn 0/2 Up count 1"}));
}

// Keys that turn nothing, a toggle and the menu run no hook but the draw;
// the count goes on over a toggle and starts again on the next entry.
TEST_F(OverlayTest, OnlyAnEntryEntersAndOnlyARotationTurns) {
    SwitchOnOverlay(A);
    EXPECT_EQ(Frame(), Lines{}); // the menu
    Enter(CubeOrthoRow);
    Frame(VK_LEFT);
    // A key that turns nothing is offered to the overlays; F1 is not.
    EXPECT_EQ(Frame('A'), (Lines{"A draw 1/1 turned", "A key 1/1 65 taken"}));
    EXPECT_EQ(Frame(VK_HOME), (Lines{"A draw 1/1 turned", "A key 1/1 36"}));
    EXPECT_EQ(Frame(VK_F1), Lines{"A draw 1/1 turned"});
    EXPECT_EQ(Frame(VK_LEFT), (Lines{"A draw 1/1 turned", "A turn 1/1 Left count 2"}));
    EXPECT_EQ(Frame(VK_ESCAPE), Lines{"A draw 1/1 turned"});
    EXPECT_EQ(Frame(), Lines{}); // the menu again
    Enter(CubeOrthoRow);
    EXPECT_EQ(ScreenTurns.count, 2u); // until the screen's first frame
    Frame();
    EXPECT_EQ(ScreenTurns.count, 0u);
    EXPECT_EQ(ScreenTurns.last.key, nullptr);
}

// The turns are counted with no overlay on, so one switched on later reads
// them.
TEST_F(OverlayTest, TurnsAreCountedWithNoOverlayOn) {
    Enter(CubeOrthoRow);
    Frame(VK_DOWN, true);
    Frame(VK_UP);
    EXPECT_EQ(ScreenTurns.count, 2u);
    EXPECT_EQ(ScreenTurns.last.key->keyCode, static_cast<uint32_t>(VK_UP));
}

TEST_F(OverlayTest, TheListHoldsSixteen) {
    // The list keeps pointers: these outlive the test's reset.
    static const Overlay many[OverlayLimit + 1] = {};
    for (int i = 0; i < OverlayLimit; ++i) {
        EXPECT_TRUE(SwitchOnOverlay(many[i])) << i;
    }
    EXPECT_FALSE(SwitchOnOverlay(many[OverlayLimit]));
    EXPECT_FALSE(OverlayOn(many[OverlayLimit]));
    EXPECT_TRUE(SwitchOnOverlay(many[3])); // already on
}

// The reset resets each overlay switched on, and only those, then empties
// the list and the count.
TEST_F(OverlayTest, TheResetResetsTheOverlaysOnAndEmptiesTheList) {
    SwitchOnOverlay(B);
    Enter(CubeOrthoRow);
    Frame(VK_RIGHT);
    Heard.clear();
    ResetProgramState();
    EXPECT_EQ(Heard, Lines{"B reset"});
    EXPECT_EQ(AnyOverlayOn(), 0);
    EXPECT_FALSE(OverlayOn(B));
    EXPECT_EQ(ScreenTurns.count, 0u);
    EXPECT_EQ(ScreenTurns.last.key, nullptr);
}

} // namespace
