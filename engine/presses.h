// The presses made on a demo screen since it was entered: shown as a strip
// in the keys' notation ("U10 R10 ^D5"), taken back one at a time with
// Backspace and made again with Shift + Backspace; and the presses every
// object screen can start with (--keys), written in the same notation, so
// that a strip copied from one program starts another at the same frame.
// Every addition keeps them: with none on, Backspace does nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/frame.h"
#include "engine/overlay.h"

// The strip, undo and redo, and the start keys. Switched on whenever any
// other addition is, and by --keys; last in the list, so that the start keys
// are played once every other addition has entered the screen.
extern const Overlay PressesOverlay;

constexpr int32_t PressHistoryLimit = 10000;

// One press and the frame it left, so that taking back the press after it
// puts this frame back as it was, bit for bit.
struct KeptPress {
    Turn turn;
    struct UnitVectorFrame after;
};

extern struct PressHistory {
    // A ring: the oldest press kept is at `first`, and the taken-back ones,
    // which a redo makes again, follow the `count` that stand.
    KeptPress presses[PressHistoryLimit];
    int32_t first;
    int32_t count;      // made and not taken back
    int32_t undone;     // taken back, newest last undone first
    uint32_t forgotten; // the oldest, let go to make room
    // The frame before the oldest press kept, and the turn that made it
    // (no key when it is the screen's entry).
    KeptPress before;
} PressHistory;

// Empty, the frame as it is now the one before any press.
void StartPressHistory();
// A press the frame has just made: kept, and any taken back forgotten.
void RecordPress(const Turn& turn);
// Takes back the last press, or makes again the last one taken back: the
// frame and the list's count of turns as they were. False when there is none.
bool UndoPress();
bool RedoPress();

// The strip's text as one line: the label, a tab, then the presses that
// stand in the notation, the oldest cut at the left with "…" (in UTF-8)
// when they do not fit in PressStripWidth characters, and how many were
// forgotten when there were more than the history keeps. The bitmap font
// has no "…": the native panel draws it as "...", and the width leaves room
// for the three dots.
constexpr int32_t PressStripWidth = 52;
void WritePressStrip(const struct PressHistory& history, char* text, size_t size);

// The start keys in the notation. False when they are not a sequence, with
// the fault (where, and which character) in words in `error`; the start
// keys are then left as they were.
bool SetStartKeys(const char* sequence, char* error, size_t size);

// No presses and no start keys, as the program starts.
void ResetPressesState();
