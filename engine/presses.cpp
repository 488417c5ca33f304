#include "engine/presses.h"

#include <cstdio>
#include <cstring>

#include "engine/frame_readout.h"
#include "engine/key_sequence.h"
#include "engine/overlay_lines.h"
#include "platform/win32.h"

struct PressHistory PressHistory = {};

namespace {

// Read aside, so that a refused sequence leaves the start keys alone.
KeySequence StartKeys = {};
KeySequence readKeys = {};

constexpr Turn NoTurn = {nullptr, 0};

// The cut at the left, and the width it takes in the native panel, which
// draws it as three dots.
constexpr char Cut[] = "\xE2\x80\xA6";
constexpr int32_t CutWidth = 3;

const KeptPress& Slot(const struct PressHistory& history, int32_t index) {
    return history.presses[(history.first + index) % PressHistoryLimit];
}

KeptPress& Slot(int32_t index) {
    return PressHistory.presses[(PressHistory.first + index) % PressHistoryLimit];
}

// The frame and the turns as they stand after the presses that stand now.
void StandAt(const KeptPress& last) {
    UnitVectorFrame = last.after;
    SetScreenTurns(PressHistory.forgotten + static_cast<uint32_t>(PressHistory.count), last.turn);
}

bool SameTurn(const Turn& a, const Turn& b) {
    return a.key == b.key && a.ctrl == b.ctrl;
}

// A run of one key, as the notation writes it: "^D5", or "U" for one press.
int WriteRun(const Turn& turn, int32_t presses, char* text, size_t size) {
    if (presses == 1) {
        return std::snprintf(text, size, "%s%c", turn.ctrl != 0 ? "^" : "", turn.key->letter);
    }
    return std::snprintf(text, size, "%s%c%d", turn.ctrl != 0 ? "^" : "", turn.key->letter,
                         presses);
}

int32_t RunWidth(const Turn& turn, int32_t presses) {
    char run[16];
    return WriteRun(turn, presses, run, sizeof run);
}

// The presses before `end` that repeat the one before it: where its run starts.
int32_t RunStart(const struct PressHistory& history, int32_t end) {
    int32_t start = end - 1;
    while (start > 0 && SameTurn(Slot(history, start - 1).turn, Slot(history, end - 1).turn)) {
        --start;
    }
    return start;
}

// The newest runs that fit in `width` characters, a space between each two:
// where the first of them starts.
int32_t FittingStart(const struct PressHistory& history, int32_t width) {
    int32_t used = -1; // no space before the first
    int32_t start = history.count;
    while (start > 0) {
        const int32_t runStart = RunStart(history, start);
        const int32_t runWidth = RunWidth(Slot(history, runStart).turn, start - runStart);
        if (used + 1 + runWidth > width) {
            break;
        }
        used += 1 + runWidth;
        start = runStart;
    }
    return start;
}

// Appends to a line, as much as it holds.
void Append(char* text, size_t size, size_t& length, const char* part) {
    const int added = std::snprintf(text + length, size - length, "%s", part);
    if (added > 0) {
        length += static_cast<size_t>(added);
        length = length < size ? length : size - 1;
    }
}

void EnterPresses(const ScreenKind& screen) {
    StartPressHistory();
    if (screen.objectScreen == 0 || StartKeys.runCount == 0) {
        return;
    }
    // The keys' own turns, each press as a key makes it.
    for (int32_t i = 0; i < StartKeys.runCount; ++i) {
        const KeyRun& run = StartKeys.runs[i];
        const RotationKey* key = FindRotationKey(run.keyCode);
        for (int32_t press = 0; key != nullptr && press < run.presses; ++press) {
            PressRotationKey(*key, run.ctrl);
            RecordPress(Turn{key, run.ctrl});
        }
    }
    StandAt(Slot(PressHistory.count - 1));
}

void AfterTurnPress(const ScreenKind&, const Turn& turn) {
    RecordPress(turn);
}

void DrawPresses(const ScreenKind&) {
    char strip[OverlayLineLength];
    WritePressStrip(PressHistory, strip, sizeof strip);
    AddOverlayLine(ReadoutColour, "%s", strip);
}

// Backspace takes a press back, Shift + Backspace makes it again; Shift
// counts as it is when the frame takes the key, as Ctrl does.
int32_t PressesKey(const ScreenKind&, uint32_t keyCode) {
    if (keyCode != VK_BACK) {
        return 0;
    }
    if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        RedoPress();
    } else {
        UndoPress();
    }
    return 1;
}

} // namespace

// One line, the strip.
const Overlay PressesOverlay = {
    "presses", EnterPresses, AfterTurnPress, DrawPresses, ResetPressesState, PressesKey, 1};

void StartPressHistory() {
    PressHistory.first = 0;
    PressHistory.count = 0;
    PressHistory.undone = 0;
    PressHistory.forgotten = 0;
    PressHistory.before = KeptPress{NoTurn, UnitVectorFrame};
}

void RecordPress(const Turn& turn) {
    PressHistory.undone = 0;
    if (PressHistory.count == PressHistoryLimit) {
        PressHistory.before = Slot(0);
        PressHistory.first = (PressHistory.first + 1) % PressHistoryLimit;
        --PressHistory.count;
        ++PressHistory.forgotten;
    }
    Slot(PressHistory.count++) = KeptPress{turn, UnitVectorFrame};
}

bool UndoPress() {
    if (PressHistory.count == 0) {
        return false;
    }
    --PressHistory.count;
    ++PressHistory.undone;
    StandAt(PressHistory.count == 0 ? PressHistory.before : Slot(PressHistory.count - 1));
    return true;
}

bool RedoPress() {
    if (PressHistory.undone == 0) {
        return false;
    }
    ++PressHistory.count;
    --PressHistory.undone;
    StandAt(Slot(PressHistory.count - 1));
    return true;
}

void WritePressStrip(const struct PressHistory& history, char* text, size_t size) {
    size_t length = 0;
    text[0] = '\0';
    Append(text, size, length, "presses\t");
    if (history.count == 0 && history.forgotten == 0) {
        Append(text, size, length, "none");
        return;
    }
    int32_t start = FittingStart(history, PressStripWidth);
    if (start > 0 || history.forgotten > 0) {
        // Cut: room for what says so.
        char note[32] = "";
        if (history.forgotten > 0) {
            std::snprintf(note, sizeof note, "%u forgotten ", history.forgotten);
        }
        const int32_t noteWidth = static_cast<int32_t>(std::strlen(note));
        start = FittingStart(history, PressStripWidth - noteWidth - CutWidth - 1);
        Append(text, size, length, note);
        Append(text, size, length, Cut);
    }
    const char* space = start > 0 || history.forgotten > 0 ? " " : "";
    for (int32_t end = start; end < history.count;) {
        int32_t runEnd = end + 1;
        while (runEnd < history.count &&
               SameTurn(Slot(history, runEnd).turn, Slot(history, end).turn)) {
            ++runEnd;
        }
        char run[16];
        WriteRun(Slot(history, end).turn, runEnd - end, run, sizeof run);
        Append(text, size, length, space);
        Append(text, size, length, run);
        space = " ";
        end = runEnd;
    }
}

bool SetStartKeys(const char* sequence, char* error, size_t size) {
    KeySequenceError fault = {};
    if (!ReadKeySequence(sequence, readKeys, fault)) {
        DescribeKeySequenceError(fault, error, size);
        return false;
    }
    StartKeys = readKeys;
    return true;
}

void ResetPressesState() {
    StartPressHistory();
    PressHistory.before = KeptPress{NoTurn, {}};
    StartKeys.runCount = 0;
}
