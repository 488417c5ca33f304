// The presses: the strip's text for histories of presses, undo and redo
// putting back the frames bit for bit, and the start keys of --keys giving
// the frame of the same keys typed, through the real controller.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/axes.h"
#include "engine/challenge.h"
#include "engine/frame_readout.h"
#include "engine/presses.h"
#include "tests/unit/app_state.h"
#include "tests/unit/demo_keys.h"

namespace {

constexpr int CubeOrthoRow = 5;
constexpr int InstructionsRow = 10;

// The strip's cut, "…" in UTF-8.
#define CUT "\xE2\x80\xA6"

// Presses of one key in a row.
struct Presses {
    uint32_t code;
    bool ctrl;
    int times;
};

std::vector<Key> Keys(const std::vector<Presses>& runs) {
    std::vector<Key> keys;
    for (const Presses& run : runs) {
        keys.insert(keys.end(), static_cast<size_t>(run.times), Key{run.code, run.ctrl});
    }
    return keys;
}

// Alternating Up and Down, one press each: a run of one per press.
std::vector<Presses> UpDown(int presses) {
    std::vector<Presses> runs;
    for (int i = 0; i < presses; ++i) {
        runs.push_back(Presses{i % 2 == 0 ? uint32_t{VK_UP} : uint32_t{VK_DOWN}, false, 1});
    }
    return runs;
}

std::vector<Presses> Then(std::vector<Presses> runs, const Presses& last) {
    runs.push_back(last);
    return runs;
}

bool SameFrame(const struct UnitVectorFrame& a, const struct UnitVectorFrame& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Strip() {
    char text[160];
    WritePressStrip(PressHistory, text, sizeof text);
    return text;
}

// A history made of presses, some then taken back, some of those made again.
struct StripCase {
    const char* name;
    std::vector<Presses> runs;
    int undos;
    int redos;
    const char* strip;
};

void PrintTo(const StripCase& c, std::ostream* os) {
    *os << c.name;
}

const StripCase StripCases[] = {
    {"nothing", {}, 0, 0, "presses\tnone"},
    {"one press", {{VK_UP, false, 1}}, 0, 0, "presses\tU"},
    {"one with Ctrl", {{VK_NEXT, true, 1}}, 0, 0, "presses\t^P"},
    {"two runs", {{VK_UP, false, 10}, {VK_RIGHT, false, 10}}, 0, 0, "presses\tU10 R10"},
    {"a Ctrl run",
     {{VK_UP, false, 10}, {VK_RIGHT, false, 10}, {VK_DOWN, true, 5}},
     0,
     0,
     "presses\tU10 R10 ^D5"},
    // Ctrl parts a run of one key; each key has its letter.
    {"Ctrl parts runs",
     {{VK_LEFT, false, 1},
      {VK_LEFT, true, 1},
      {VK_LEFT, false, 2},
      {VK_END, false, 1},
      {VK_NEXT, false, 3},
      {VK_END, true, 1}},
     0,
     0,
     "presses\tL ^L L2 E P3 ^E"},
    // 26 runs of one and 25 spaces: 51 characters, within the 52.
    {"a full line", UpDown(26), 0, 0,
     "presses\tU D U D U D U D U D U D U D U D U D U D U D U D U D"},
    // To the last of the 52 characters: 24 runs of one, their 23 spaces, and
    // " R100".
    {"a line full to its end", Then(UpDown(24), {VK_RIGHT, false, 100}), 0, 0,
     "presses\tU D U D U D U D U D U D U D U D U D U D U D U D R100"},
    // One more is cut: the cut, its space and then as many runs of the
    // newest as fit in the 48 left: R1000 and 21 of one (presses 4 to 24).
    {"a line one past its end", Then(UpDown(24), {VK_RIGHT, false, 1000}), 0, 0,
     "presses\t" CUT " D U D U D U D U D U D U D U D U D U D U D R1000"},
    // 27 are 53: cut to the newest that fit in 52 with the cut and its space,
    // 24 (presses 4 to 27).
    {"cut at the left", UpDown(27), 0, 0,
     "presses\t" CUT " D U D U D U D U D U D U D U D U D U D U D U D U"},
    {"taken back", {{VK_UP, false, 10}, {VK_RIGHT, false, 10}}, 3, 0, "presses\tU10 R7"},
    {"taken back and made again",
     {{VK_UP, false, 10}, {VK_RIGHT, false, 10}},
     3,
     2,
     "presses\tU10 R9"},
    {"all taken back", {{VK_UP, false, 2}}, 2, 0, "presses\tnone"},
    {"a redo with nothing taken back", {{VK_UP, false, 2}}, 0, 1, "presses\tU2"},
    {"a full history", {{VK_UP, false, 10000}}, 0, 0, "presses\tU10000"},
    // Past 10,000 the oldest go, and the strip says how many.
    {"past the history", {{VK_UP, false, 10005}}, 0, 0, "presses\t5 forgotten " CUT " U10000"},
    {"a run forgotten",
     {{VK_RIGHT, true, 3}, {VK_UP, false, 10000}},
     0,
     0,
     "presses\t3 forgotten " CUT " U10000"},
    {"past the history, taken back",
     {{VK_UP, false, 10005}},
     1,
     0,
     "presses\t5 forgotten " CUT " U9999"},
    {"past the history, all taken back",
     {{VK_RIGHT, false, 10001}},
     10000,
     0,
     "presses\t1 forgotten " CUT},
};

class StripTest : public ::testing::TestWithParam<StripCase> {
  protected:
    void SetUp() override { ResetAppState(); }
    void TearDown() override { ResetAppState(); }
};

TEST_P(StripTest, ShowsThePressesThatStand) {
    const StripCase& c = GetParam();
    ResetOrientation();
    StartPressHistory();
    for (const Presses& run : c.runs) {
        for (int i = 0; i < run.times; ++i) {
            RecordPress(Turn{FindRotationKey(run.code), run.ctrl ? 1 : 0});
        }
    }
    for (int i = 0; i < c.undos; ++i) {
        ASSERT_TRUE(UndoPress()) << i;
    }
    for (int i = 0; i < c.redos; ++i) {
        RedoPress();
    }
    EXPECT_EQ(Strip(), c.strip);
}

INSTANTIATE_TEST_SUITE_P(Histories, StripTest, ::testing::ValuesIn(StripCases),
                         [](const ::testing::TestParamInfo<StripCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// The presses through the program: options read as a command line, keys
// through the window procedure, a frame each.
class PressesTest : public ::testing::Test {
  protected:
    void SetUp() override { Start({}); }
    void TearDown() override { ResetAppState(); }

    void Start(const std::vector<const char*>& words) {
        ResetAppState();
        static OptionsSaid said;
        ASSERT_EQ(ReadOptions(ProgramOptions, static_cast<int32_t>(words.size()), words.data(),
                              "orvexa", said),
                  OptionsRead::Start)
            << said.text;
        displayWindowProc = WindowProc;
        ASSERT_TRUE(OpenDisplayWindow("Orvexa by Tamsworth", 600, 400, 16, false));
        ResetOrientation();
    }

    void EnterDemo(int row) {
        selection = row;
        ASSERT_EQ(Press(VK_RETURN), 0);
        ASSERT_EQ(menuActive, 0);
        ASSERT_EQ(RunFrame(), 0);
    }

    // The frame a plain program shows after the keys typed on the screen.
    struct UnitVectorFrame Typed(int row, const std::vector<Presses>& runs) {
        Start({});
        EnterDemo(row);
        PressKeys(Keys(runs));
        return UnitVectorFrame;
    }

    // Backspace, with Shift held or not, taken by a frame.
    void Backspace(bool shift) {
        compat::null::HoldKey(VK_SHIFT, shift);
        ASSERT_EQ(Press(VK_BACK), 0);
        compat::null::HoldKey(VK_SHIFT, false);
    }
};

const std::vector<Presses> U10R10 = {{VK_UP, false, 10}, {VK_RIGHT, false, 10}};
const std::vector<Presses> U10R9 = {{VK_UP, false, 10}, {VK_RIGHT, false, 9}};

TEST_F(PressesTest, StartKeysGiveTheFrameOfTheKeysTyped) {
    const struct UnitVectorFrame typed = Typed(CubeOrthoRow, U10R10);
    Start({"--keys", "U10R10"});
    EnterDemo(CubeOrthoRow);
    EXPECT_TRUE(SameFrame(UnitVectorFrame, typed));
    EXPECT_EQ(ScreenTurns.count, 20u);
    EXPECT_EQ(Strip(), "presses\tU10 R10");
    // Every entry of an object screen starts there; the Instructions screen
    // at the reset.
    ASSERT_EQ(Press(VK_ESCAPE), 0);
    EnterDemo(InstructionsRow);
    EXPECT_EQ(Strip(), "presses\tnone");
    EXPECT_EQ(ScreenTurns.count, 0u);
    ASSERT_EQ(Press(VK_ESCAPE), 0);
    EnterDemo(2);
    EXPECT_TRUE(SameFrame(UnitVectorFrame, typed));
}

TEST_F(PressesTest, BackspaceTakesBackAPressAndShiftBackspaceMakesItAgain) {
    const struct UnitVectorFrame u10r9 = Typed(CubeOrthoRow, U10R9);
    const struct UnitVectorFrame u10r10 = Typed(CubeOrthoRow, U10R10);
    Start({"--keys=U10R10"});
    EnterDemo(CubeOrthoRow);

    Backspace(false);
    EXPECT_TRUE(SameFrame(UnitVectorFrame, u10r9));
    EXPECT_EQ(ScreenTurns.count, 19u);
    EXPECT_EQ(Strip(), "presses\tU10 R9");
    Backspace(true);
    EXPECT_TRUE(SameFrame(UnitVectorFrame, u10r10));
    EXPECT_EQ(ScreenTurns.count, 20u);
    EXPECT_EQ(Strip(), "presses\tU10 R10");
    // Nothing more to make again.
    Backspace(true);
    EXPECT_TRUE(SameFrame(UnitVectorFrame, u10r10));
    EXPECT_EQ(ScreenTurns.count, 20u);
}

TEST_F(PressesTest, TakingBackEveryPressGivesTheEntrysFrame) {
    Start({"--frame"});
    EnterDemo(CubeOrthoRow);
    const struct UnitVectorFrame entry = UnitVectorFrame;
    PressKeys(Keys({{VK_LEFT, true, 3}, {VK_END, false, 2}}));
    EXPECT_EQ(Strip(), "presses\t^L3 E2");
    for (int i = 0; i < 5; ++i) {
        Backspace(false);
    }
    EXPECT_TRUE(SameFrame(UnitVectorFrame, entry));
    EXPECT_EQ(ScreenTurns.count, 0u);
    EXPECT_EQ(ScreenTurns.last.key, nullptr);
    Backspace(false); // none left: nothing happens
    EXPECT_TRUE(SameFrame(UnitVectorFrame, entry));
    // Redo to the first, then a new press: the rest can no longer be made
    // again.
    Backspace(true);
    EXPECT_EQ(ScreenTurns.last.key, FindRotationKey(VK_LEFT));
    EXPECT_EQ(ScreenTurns.last.ctrl, 1);
    PressKeys({{VK_UP, false}});
    Backspace(true);
    EXPECT_EQ(Strip(), "presses\t^L U");
    EXPECT_EQ(ScreenTurns.count, 2u);
}

// Without any addition, Backspace is a key like any other: nothing happens.
TEST_F(PressesTest, WithoutAnAdditionBackspaceDoesNothing) {
    EnterDemo(CubeOrthoRow);
    PressKeys(Keys(U10R10));
    const struct UnitVectorFrame before = UnitVectorFrame;
    Backspace(false);
    Backspace(true);
    EXPECT_TRUE(SameFrame(UnitVectorFrame, before));
    EXPECT_EQ(menuActive, 0);
}

} // namespace

namespace {

// --- The options ---------------------------------------------------------------

struct Reading {
    OptionsRead read;
    std::string said;
};

Reading ReadWords(const std::vector<const char*>& words) {
    static OptionsSaid said;
    const OptionsRead read = ReadOptions(ProgramOptions, static_cast<int32_t>(words.size()),
                                         words.data(), "orvexa", said);
    return {read, said.text};
}

// A sequence the reader refuses: where, and which character, in its words.
struct RefusedKeys {
    const char* word;
    const char* said;
};

void PrintTo(const RefusedKeys& c, std::ostream* os) {
    *os << c.word;
}

const RefusedKeys RefusedKeysCases[] = {
    {"--keys=U1x",
     "orvexa: option '--keys': character 3 ('x') is not a key: the keys are U D L R E P, with ^ "
     "before one for Ctrl and a count after it\n"},
    {"--keys=U10 ^",
     "orvexa: option '--keys': character 5 ('^') ends the sequence, but ^ must stand right "
     "before one of the keys U D L R E P\n"},
    {"--keys=R0",
     "orvexa: option '--keys': character 2 ('0') starts a count of 0: a run is 1 to 10000 "
     "presses\n"},
    {"--keys=", "orvexa: option '--keys': the sequence has no presses\n"},
};

class RefusedKeysTest : public ::testing::TestWithParam<RefusedKeys> {
  protected:
    void SetUp() override { ResetAppState(); }
    void TearDown() override { ResetAppState(); }
};

TEST_P(RefusedKeysTest, IsSaidWithWhereAndWhatAndStartsNothing) {
    const Reading reading = ReadWords({"--frame", GetParam().word});
    EXPECT_EQ(reading.read, OptionsRead::Refused);
    EXPECT_EQ(reading.said,
              std::string(GetParam().said) + "Try 'orvexa --help' for more information.\n");
    EXPECT_EQ(AnyOverlayOn(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sequences, RefusedKeysTest, ::testing::ValuesIn(RefusedKeysCases));

class PressOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAppState(); }
    void TearDown() override { ResetAppState(); }
};

// Every addition keeps the presses, after the others in the list.
TEST_F(PressOptionsTest, AnyAdditionSwitchesOnThePressesLast) {
    EXPECT_EQ(ReadWords({}).read, OptionsRead::Start);
    EXPECT_FALSE(OverlayOn(PressesOverlay));
    for (const char* word : {"--frame", "--axes", "--challenge", "--target=U", "--keys=U"}) {
        ResetAppState();
        ASSERT_EQ(ReadWords({word}).read, OptionsRead::Start) << word;
        EXPECT_TRUE(OverlayOn(PressesOverlay)) << word;
    }
}

// An overlay switched on after the presses in a table's order still enters
// a screen before the start keys are played: at the reset.
std::vector<std::string> entered;
void EnterLate(const ScreenKind&) {
    const struct UnitVectorFrame reset = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    entered.push_back(SameFrame(UnitVectorFrame, reset) ? "reset" : "turned");
}
const Overlay LateOverlay = {"late", EnterLate, nullptr, nullptr, nullptr, nullptr};
const ProgramOption LateRows[] = {
    {"keys", 0, "SEQ", "start keys", &PressesOverlay, nullptr,
     [](const char* keys) {
         char fault[256];
         SetStartKeys(keys, fault, sizeof fault);
     },
     nullptr, OptionsRead::Start},
    {"late", 0, nullptr, "after the keys", &LateOverlay, nullptr, nullptr, nullptr,
     OptionsRead::Start},
};
const OptionTable LateOptions = {LateRows, 2};

TEST_F(PressOptionsTest, TheStartKeysPlayOnceTheOthersHaveEntered) {
    static OptionsSaid said;
    const char* words[] = {"--late", "--keys=E3"};
    ASSERT_EQ(ReadOptions(LateOptions, 2, words, "orvexa", said), OptionsRead::Start);
    displayWindowProc = WindowProc;
    ASSERT_TRUE(OpenDisplayWindow("Orvexa by Tamsworth", 600, 400, 16, false));
    ResetOrientation();
    entered.clear();
    selection = CubeOrthoRow;
    ASSERT_EQ(Press(VK_RETURN), 0);
    ASSERT_EQ(RunFrame(), 0);
    EXPECT_EQ(entered, std::vector<std::string>{"reset"});
    EXPECT_EQ(ScreenTurns.count, 3u);
}

TEST_F(PressOptionsTest, LessonIsTheAxesAndTheReadout) {
    ASSERT_EQ(ReadWords({"--lesson"}).read, OptionsRead::Start);
    EXPECT_TRUE(OverlayOn(AxesOverlay));
    EXPECT_TRUE(OverlayOn(FrameReadoutOverlay));
    EXPECT_TRUE(OverlayOn(PressesOverlay));
    EXPECT_FALSE(OverlayOn(ChallengeOverlay));
}

} // namespace
