// The six keys that turn the object: alone about the object's own axes, with
// Ctrl about the universe's. Every list of them (the controller's keys, the
// challenge's sequences, the key lists shown to people) reads this table.
#pragma once

#include <cstdint>

struct RotationKey {
    uint32_t keyCode; // the virtual-key code
    const char* name; // as people are shown it, "Page Down"
    char letter;      // in a written sequence of presses, "P"
    void (*object)(float cosA, float sinA);
    void (*universe)(float cosA, float sinA);
    int32_t negative; // 1: the step's sine is negated
};

constexpr int RotationKeyCount = 6;
extern const RotationKey RotationKeys[RotationKeyCount];

// The row of a key code; null for a key that turns nothing.
const RotationKey* FindRotationKey(uint32_t keyCode);

// One press of the key: one step about the object's axis, or with ctrl 1
// about the universe's.
void PressRotationKey(const RotationKey& key, int32_t ctrl);

// Presses of one key in a row, as a person types them.
struct KeyRun {
    uint32_t keyCode;
    int32_t ctrl; // 1: with Ctrl held
    int32_t presses;
};

// Presses every run in order, each key as the demo screens turn it; a run
// of a key that turns nothing presses nothing.
void PressKeyRuns(const KeyRun* runs, int32_t count);
