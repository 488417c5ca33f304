/*
 * Keeps the list of switched-on overlays and the record of turns they share, and passes each event
 * of a demo screen to their hooks in list order, skipping null hooks. The turn record is updated
 * before the hooks run, so they read current values.
 */
#include "engine/overlay.h"

#include "engine/overlay_lines.h"

namespace {

// Holds pointers, not copies: an overlay must outlive its place in the list.
struct OverlayList {
    const Overlay* overlays[OverlayLimit];
    int32_t count;
} OverlayList = {{}, 0};

constexpr struct ScreenTurns NoTurns = {0, {nullptr, 0}};

} // namespace

struct ScreenTurns ScreenTurns = NoTurns;

// Overlays are told apart by address; the name plays no part.
bool OverlayOn(const Overlay& overlay) {
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        if (OverlayList.overlays[i] == &overlay) {
            return true;
        }
    }
    return false;
}

bool SwitchOnOverlay(const Overlay& overlay) {
    // Comes before the limit test, so an overlay already on still gives true when the list is
    // full.
    if (OverlayOn(overlay)) {
        return true;
    }
    if (OverlayList.count == OverlayLimit) {
        return false;
    }
    OverlayList.overlays[OverlayList.count++] = &overlay;
    return true;
}

int32_t AnyOverlayOn() {
    return OverlayList.count > 0 ? 1 : 0;
}

void EnterOverlays(const ScreenKind& screen) {
    ScreenTurns = NoTurns;
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        if (OverlayList.overlays[i]->enter != nullptr) {
            OverlayList.overlays[i]->enter(screen);
        }
    }
}

void AfterTurnOverlays(const ScreenKind& screen, const Turn& turn) {
    ++ScreenTurns.count;
    ScreenTurns.last = turn;
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        if (OverlayList.overlays[i]->afterTurn != nullptr) {
            OverlayList.overlays[i]->afterTurn(screen, turn);
        }
    }
}

void DrawOverlays(const ScreenKind& screen) {
    int32_t row = 0;
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        const Overlay& overlay = *OverlayList.overlays[i];
        StartOverlayRows(row);
        if (overlay.draw != nullptr) {
            overlay.draw(screen);
        }
        // Advances by the declared lines whatever was printed, even with no draw hook: overlays of
        // 8 and 2 lines start at rows 0 and 8.
        row += overlay.lines;
    }
}

int32_t KeyOverlays(const ScreenKind& screen, uint32_t keyCode) {
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        // Stops at the first taker, so an earlier overlay can keep a key from later ones.
        if (OverlayList.overlays[i]->key != nullptr &&
            OverlayList.overlays[i]->key(screen, keyCode) != 0) {
            return 1;
        }
    }
    return 0;
}

void SetScreenTurns(uint32_t count, const Turn& last) {
    ScreenTurns.count = count;
    ScreenTurns.last = last;
}

int32_t OverlayLineRows() {
    int32_t rows = 0;
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        rows += OverlayList.overlays[i]->lines;
    }
    return rows;
}

// The hooks must run before the list is emptied, as it is the only record of which overlays to
// reset.
void ResetOverlayState() {
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        if (OverlayList.overlays[i]->reset != nullptr) {
            OverlayList.overlays[i]->reset();
        }
    }
    OverlayList = {{}, 0};
    ScreenTurns = NoTurns;
}
