// The presses notation: what a sequence reads as, and every way one can be
// malformed, with the position and the character a person is shown.
#include "engine/key_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

// Three tables of texts drive three tests, and each test passes its rows through ReadKeySequence.
// Accepted texts are compared run by run, refused ones by fault, position and character, and a
// last set by the sentence DescribeKeySequenceError makes from the refusal. The tests share this
// one object, so an accepted text must replace whatever an earlier case left in it.
KeySequence Sequence;

struct Run {
    uint32_t keyCode;
    int32_t ctrl;
    int32_t presses;
};

struct GoodCase {
    const char* text;
    std::vector<Run> runs;
    // Sum of the counts, not the number of runs: U10 R10 ^D5 is three runs but 10 + 10 + 5 = 25
    // presses.
    int32_t presses;
};

// Spaces between runs are optional, a key without a count is one press, and leading zeros add
// nothing. Ctrl covers a single run: ^P3P gives three presses with Ctrl, then one without.
const GoodCase GoodCases[] = {
    {"U10 R10 ^D5", {{VK_UP, 0, 10}, {VK_RIGHT, 0, 10}, {VK_DOWN, 1, 5}}, 25},
    {"U10R10^D5", {{VK_UP, 0, 10}, {VK_RIGHT, 0, 10}, {VK_DOWN, 1, 5}}, 25},
    {"  E  ", {{VK_END, 0, 1}}, 1},
    {"^P3P", {{VK_NEXT, 1, 3}, {VK_NEXT, 0, 1}}, 4},
    {"L007", {{VK_LEFT, 0, 7}}, 7},
    {"D10000", {{VK_DOWN, 0, 10000}}, 10000},
    {"U D L R E P",
     {{VK_UP, 0, 1},
      {VK_DOWN, 0, 1},
      {VK_LEFT, 0, 1},
      {VK_RIGHT, 0, 1},
      {VK_END, 0, 1},
      {VK_NEXT, 0, 1}},
     6},
    {"^U^D^L^R^E^P",
     {{VK_UP, 1, 1},
      {VK_DOWN, 1, 1},
      {VK_LEFT, 1, 1},
      {VK_RIGHT, 1, 1},
      {VK_END, 1, 1},
      {VK_NEXT, 1, 1}},
     6},
};

TEST(KeySequenceTest, ReadsEachPressAsARunOfItsKeyWithCtrlAndCount) {
    for (const GoodCase& c : GoodCases) {
        SCOPED_TRACE(c.text);
        // Starts out holding a fault, so the check for None shows that a successful read clears
        // it.
        KeySequenceError error = {KeySequenceFault::NotAKey, 9, 'x'};
        ASSERT_TRUE(ReadKeySequence(c.text, Sequence, error));
        EXPECT_EQ(error.fault, KeySequenceFault::None);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(Sequence.runCount, static_cast<int32_t>(c.runs.size()));
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(Sequence.runs[i].keyCode, c.runs[i].keyCode) << "run " << i;
            EXPECT_EQ(Sequence.runs[i].ctrl, c.runs[i].ctrl) << "run " << i;
            EXPECT_EQ(Sequence.runs[i].presses, c.runs[i].presses) << "run " << i;
        }
        EXPECT_EQ(KeySequencePresses(Sequence), c.presses);
    }
}

struct BadCase {
    // A std::string, unlike the other tables, because one row is built by repeating a character
    // 10001 times.
    std::string text;
    KeySequenceFault fault;
    // Counted from 1 in bytes, spaces included; an empty or blank text gives 0 and a null
    // character.
    int32_t position;
    char character;
};

// A zero count is reported at its first digit, so R2 R000 gives 5. A count too large is reported
// at the digit that takes it past 10000: in E99999, 9999 still fits at position 5 and the next 9
// fails at 6.
const BadCase BadCases[] = {
    {"", KeySequenceFault::Empty, 0, '\0'},
    {"   ", KeySequenceFault::Empty, 0, '\0'},
    {"U10 X", KeySequenceFault::NotAKey, 5, 'X'},
    {"u10", KeySequenceFault::NotAKey, 1, 'u'},
    {"U10,R10", KeySequenceFault::NotAKey, 4, ','},
    {"U\tR", KeySequenceFault::NotAKey, 2, '\t'},
    {"U10R10\xc3\xa9", KeySequenceFault::NotAKey, 7, '\xc3'},
    {"10U", KeySequenceFault::CountWithoutKey, 1, '1'},
    {"U10 5", KeySequenceFault::CountWithoutKey, 5, '5'},
    {"U 10", KeySequenceFault::CountWithoutKey, 3, '1'},
    {"^^U", KeySequenceFault::NoKeyAfterCtrl, 2, '^'},
    {"^ U", KeySequenceFault::NoKeyAfterCtrl, 2, ' '},
    {"^5", KeySequenceFault::NoKeyAfterCtrl, 2, '5'},
    {"R^x", KeySequenceFault::NoKeyAfterCtrl, 3, 'x'},
    {"U^", KeySequenceFault::EndsAfterCtrl, 2, '^'},
    {"U0", KeySequenceFault::ZeroCount, 2, '0'},
    {"R2 R000", KeySequenceFault::ZeroCount, 5, '0'},
    {"D10001", KeySequenceFault::CountTooLarge, 6, '1'},
    {"E99999", KeySequenceFault::CountTooLarge, 6, '9'},
    {std::string(10001, 'U'), KeySequenceFault::TooManyRuns, 10001, 'U'},
};

TEST(KeySequenceTest, RefusesEachMalformedSequenceWithItsPositionAndCharacter) {
    for (const BadCase& c : BadCases) {
        // Cut to 20 characters so that the 10001-character row doesn't flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 20));
        KeySequenceError error = {};
        EXPECT_FALSE(ReadKeySequence(c.text.c_str(), Sequence, error));
        EXPECT_EQ(error.fault, c.fault);
        EXPECT_EQ(error.position, c.position);
        EXPECT_EQ(error.character, c.character);
    }
}

struct WordsCase {
    const char* text;
    const char* words;
};

// The character is shown in quotes when printable, as a hex byte for a tab, and by name for a
// space.
const WordsCase WordsCases[] = {
    {"", "the sequence has no presses"},
    {"U10 X",
     "character 5 ('X') is not a key: the keys are U D L R E P, with ^ before one for Ctrl and "
     "a count after it"},
    {"U\tR",
     "character 2 (byte 0x09) is not a key: the keys are U D L R E P, with ^ before one for "
     "Ctrl and a count after it"},
    {"^ U",
     "character 2 (a space) follows ^, which must stand right before one of the keys U D L R E P"},
    {"U^",
     "character 2 ('^') ends the sequence, but ^ must stand right before one of the keys U D L "
     "R E P"},
    {"U 10", "character 3 ('1') starts a count that follows no key: a count comes right after its "
             "key, as in U10"},
    {"U0", "character 2 ('0') starts a count of 0: a run is 1 to 10000 presses"},
    {"D10001", "character 6 ('1') makes a run of more than 10000 presses"},
};

TEST(KeySequenceTest, SaysInWordsWhatIsWrongAndWhere) {
    for (const WordsCase& c : WordsCases) {
        SCOPED_TRACE(c.text);
        KeySequenceError error = {};
        ASSERT_FALSE(ReadKeySequence(c.text, Sequence, error));
        char words[256];
        DescribeKeySequenceError(error, words, sizeof words);
        // Wrapped in std::string so that the text is compared, not two pointers.
        EXPECT_EQ(std::string(words), c.words);
    }
}

} // namespace
