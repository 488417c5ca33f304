// Presses written down: U D L R E P for Up, Down, Left, Right, End and Page
// Down, ^ before a letter for Ctrl (the universe's axes), and a count after a
// letter for a run of that press, as in "U10 R10 ^D5". Spaces may stand
// between presses. The same notation sets a target and starts a screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/rotation_keys.h"

constexpr int32_t KeyRunLimit = 10000;
constexpr int32_t KeyRunPressLimit = 10000;

struct KeySequence {
    KeyRun runs[KeyRunLimit];
    int32_t runCount;
};

enum class KeySequenceFault : int32_t {
    None,
    Empty,           // nothing but spaces
    NotAKey,         // a character that is no letter, count, ^ or space
    NoKeyAfterCtrl,  // ^ before something other than a key letter
    EndsAfterCtrl,   // ^ last
    CountWithoutKey, // digits that follow no key letter
    ZeroCount,       // a run of 0 presses
    CountTooLarge,   // a run of more than KeyRunPressLimit presses
    TooManyRuns,     // more than KeyRunLimit runs
};

// What is wrong with a sequence, and where: the position counts characters
// from 1, and `character` is the one at fault (none for Empty).
struct KeySequenceError {
    KeySequenceFault fault;
    int32_t position;
    char character;
};

// Reads `text` into `sequence`, each letter resolved through the rotation
// keys' table. False, with the fault in `error`, when it is
// not a sequence; `sequence` then holds the runs read before the fault.
bool ReadKeySequence(const char* text, KeySequence& sequence, KeySequenceError& error);

// The fault in words, for a person, as "character 3 ('x') is not a key: ...".
void DescribeKeySequenceError(const KeySequenceError& error, char* text, size_t size);

// The presses of all the runs.
int32_t KeySequencePresses(const KeySequence& sequence);
