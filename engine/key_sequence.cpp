/*
 * Turns a typed string of rotation keys into a list of runs, and any mistake in it into a message.
 * The reader scans once from left to right and stops at the first fault, recording its place and
 * character. The describer later needs only that record, not the text. Storage is the caller's, so
 * nothing is allocated here.
 */
#include "engine/key_sequence.h"

#include <cstdio>

namespace {

// Linear search of the rotation keys' table; keyCode is left as it was when no entry matches.
bool KeyOfLetter(char letter, uint32_t& keyCode) {
    for (const RotationKey& key : RotationKeys) {
        if (key.letter == letter) {
            keyCode = key.keyCode;
            return true;
        }
    }
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Turns the pointer into a position counted from 1: in "U x" the x is at offset 2, so position 3.
// The result is always false, so the reader can record a fault and return in one statement.
bool Fail(KeySequenceError& error, KeySequenceFault fault, const char* text, const char* at) {
    error = KeySequenceError{fault, static_cast<int32_t>(at - text) + 1, *at};
    return false;
}

} // namespace

bool ReadKeySequence(const char* text, KeySequence& sequence, KeySequenceError& error) {
    sequence.runCount = 0;
    error = KeySequenceError{KeySequenceFault::None, 0, '\0'};
    const char* at = text;
    while (*at != '\0') {
        if (*at == ' ') {
            ++at;
            continue;
        }
        const char* start = at;
        int32_t ctrl = 0;
        if (*at == '^') {
            ctrl = 1;
            ++at;
            if (*at == '\0') {
                // Points back at the ^ itself, since the scan now stands on the terminator, which
                // is no character to show.
                return Fail(error, KeySequenceFault::EndsAfterCtrl, text, start);
            }
        }
        uint32_t keyCode = 0;
        if (!KeyOfLetter(*at, keyCode)) {
            // A preceding ^ decides first: "^5" is NoKeyAfterCtrl, while a bare "5" is
            // CountWithoutKey. A space after ^ is a fault too, because spaces are skipped only
            // between runs.
            const KeySequenceFault fault = ctrl != 0      ? KeySequenceFault::NoKeyAfterCtrl
                                           : IsDigit(*at) ? KeySequenceFault::CountWithoutKey
                                                          : KeySequenceFault::NotAKey;
            return Fail(error, fault, text, at);
        }
        ++at;
        int32_t presses = 1;
        // The count must touch its letter: in "U 5" the U becomes a run of one press and the 5 is
        // then a fault.
        if (IsDigit(*at)) {
            const char* count = at;
            presses = 0;
            for (; IsDigit(*at); ++at) {
                presses = presses * 10 + (*at - '0');
                // Tested after each digit, so presses never exceeds 100009 and cannot overflow
                // however long the number is. "U10001" fails on its last digit, position 6.
                if (presses > KeyRunPressLimit) {
                    return Fail(error, KeySequenceFault::CountTooLarge, text, at);
                }
            }
            // Tested once all digits are read, so "U05" is 5 presses, while "U00" fails at its
            // first 0.
            if (presses == 0) {
                return Fail(error, KeySequenceFault::ZeroCount, text, count);
            }
        }
        // Comes after the run is read in full, so a malformed run past the limit reports its own
        // fault. The position is the run's first character, its ^ if it has one.
        if (sequence.runCount == KeyRunLimit) {
            return Fail(error, KeySequenceFault::TooManyRuns, text, start);
        }
        sequence.runs[sequence.runCount++] = KeyRun{keyCode, ctrl, presses};
    }
    if (sequence.runCount == 0) {
        error = KeySequenceError{KeySequenceFault::Empty, 0, '\0'};
        return false;
    }
    return true;
}

void DescribeKeySequenceError(const KeySequenceError& error, char* text, size_t size) {
    // The character as a person can read it, whatever it is.
    char shown[16];
    // Unsigned, so that a byte of 0x80 or more prints as two hex digits rather than as a
    // sign-extended negative int.
    const unsigned char c = static_cast<unsigned char>(error.character);
    if (c == ' ') {
        std::snprintf(shown, sizeof shown, "a space");
    } else if (c > ' ' && c < 0x7f) {
        std::snprintf(shown, sizeof shown, "'%c'", c);
    } else {
        std::snprintf(shown, sizeof shown, "byte 0x%02X", c);
    }
    const int32_t at = error.position;
    switch (error.fault) {
    case KeySequenceFault::None:
        std::snprintf(text, size, "no fault");
        break;
    case KeySequenceFault::Empty:
        std::snprintf(text, size, "the sequence has no presses");
        break;
    case KeySequenceFault::NotAKey:
        std::snprintf(text, size,
                      "character %d (%s) is not a key: the keys are U D L R E P, with ^ before "
                      "one for Ctrl and a count after it",
                      at, shown);
        break;
    case KeySequenceFault::NoKeyAfterCtrl:
        std::snprintf(text, size,
                      "character %d (%s) follows ^, which must stand right before one of the "
                      "keys U D L R E P",
                      at, shown);
        break;
    case KeySequenceFault::EndsAfterCtrl:
        std::snprintf(text, size,
                      "character %d (%s) ends the sequence, but ^ must stand right before one "
                      "of the keys U D L R E P",
                      at, shown);
        break;
    case KeySequenceFault::CountWithoutKey:
        std::snprintf(text, size,
                      "character %d (%s) starts a count that follows no key: a count comes "
                      "right after its key, as in U10",
                      at, shown);
        break;
    case KeySequenceFault::ZeroCount:
        std::snprintf(text, size, "character %d (%s) starts a count of 0: a run is 1 to %d presses",
                      at, shown, KeyRunPressLimit);
        break;
    case KeySequenceFault::CountTooLarge:
        std::snprintf(text, size, "character %d (%s) makes a run of more than %d presses", at,
                      shown, KeyRunPressLimit);
        break;
    case KeySequenceFault::TooManyRuns:
        std::snprintf(text, size, "character %d (%s) starts a run past the %d a sequence holds", at,
                      shown, KeyRunLimit);
        break;
    }
}

// A sequence filled by ReadKeySequence totals at most 10000 * 10000 = 100000000 presses, which
// fits in int32_t.
int32_t KeySequencePresses(const KeySequence& sequence) {
    int32_t presses = 0;
    for (int32_t i = 0; i < sequence.runCount; ++i) {
        presses += sequence.runs[i].presses;
    }
    return presses;
}
