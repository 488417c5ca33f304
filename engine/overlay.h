// The additions beyond the described program, each an overlay: what it does
// when a demo screen is entered, after a turn, and when the frame is drawn.
// The options the program is started with switch overlays on; the demo
// frame runs the list of those switched on, in the order they were added.
// With none switched on the program draws exactly as without them.
#pragma once

#include <cstdint>

#include "engine/pipeline.h"
#include "engine/rotation_keys.h"

// What a demo screen is: one of the nine object screens, or another screen
// such as Instructions; and the projection its picture is drawn in.
struct ScreenKind {
    int32_t objectScreen; // 1 on the nine object screens
    Projection projection;
};

// A turn the demo frame has just applied: its key, and whether Ctrl was held.
struct Turn {
    const RotationKey* key;
    int32_t ctrl; // 1: about the universe's axes
};

// The turns made since the demo screen was entered, kept by the list for
// every overlay to read: how many, and the last (no key before the first).
extern struct ScreenTurns {
    uint32_t count;
    Turn last;
} ScreenTurns;

struct Overlay {
    const char* name;
    // Each may be null. enter: the screen was just entered, after the
    // orientation's reset. afterTurn: a rotation key was just applied (the
    // count already holds it). draw: after the screen's own picture, in the
    // frame's described order. reset: the overlay's own state as the
    // program starts. key: a key the demo screen has no use for (not a
    // rotation key, Enter, Esc or F1); 1 when the overlay took it.
    void (*enter)(const ScreenKind& screen);
    void (*afterTurn)(const ScreenKind& screen, const Turn& turn);
    void (*draw)(const ScreenKind& screen);
    void (*reset)();
    int32_t (*key)(const ScreenKind& screen, uint32_t keyCode);
    // The most lines of text its draw adds (engine/overlay_lines.h): each
    // printing overlay has as many rows of its own, after the rows of those
    // before it in the list, so its lines keep their place.
    int32_t lines = 0;
};

constexpr int32_t OverlayLimit = 16;

// Switches an overlay on; switching one on twice keeps one entry. False when
// the list is full.
bool SwitchOnOverlay(const Overlay& overlay);
bool OverlayOn(const Overlay& overlay);
// 1 when any overlay is switched on.
int32_t AnyOverlayOn();

// Each runs the hook of every overlay switched on, in the list's order.
// Entering also starts the count of turns afresh; a turn adds to it first.
void EnterOverlays(const ScreenKind& screen);
void AfterTurnOverlays(const ScreenKind& screen, const Turn& turn);
void DrawOverlays(const ScreenKind& screen);
// Offers the key to each overlay in turn until one takes it: 1 when one did.
int32_t KeyOverlays(const ScreenKind& screen, uint32_t keyCode);

// The turns as they stand when presses are taken back or made again, or
// played as the screen is entered, rather than made by a key: how many, and
// the last. No overlay hears of them one by one.
void SetScreenTurns(uint32_t count, const Turn& last);

// The rows of text the overlays switched on can print, all together.
int32_t OverlayLineRows();

// Resets every overlay switched on, then empties the list and the count of
// turns, as the program starts. An overlay that was never switched on has
// run no hook, so its state is still the start's.
void ResetOverlayState();
