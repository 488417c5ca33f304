// The additions beyond the described program, each an overlay: what it does
// when a demo screen is entered, after a turn, and when the frame is drawn.
// The options the program is started with switch overlays on; the demo
// frame runs the list of those switched on, in the order they were added.
// With none switched on the program draws exactly as without them.
#pragma once

#include <cstdint>

#include "engine/pipeline.h"

// What a demo screen is: one of the nine object screens (drawn in
// `projection`), or another screen such as Instructions.
struct ScreenKind {
    int32_t objectScreen; // 1 on the nine object screens
    Projection projection;
};

struct Overlay {
    const char* name;
    // Each may be null. enter: the screen was just entered, after the
    // orientation's reset. afterTurn: a rotation key was just applied.
    // draw: after the screen's own picture, in the frame's described order.
    void (*enter)(const ScreenKind& screen);
    void (*afterTurn)(const ScreenKind& screen);
    void (*draw)(const ScreenKind& screen);
};

constexpr int32_t OverlayLimit = 16;

// Switches an overlay on; switching one on twice keeps one entry. False when
// the list is full.
bool SwitchOnOverlay(const Overlay& overlay);
bool OverlayOn(const Overlay& overlay);
// 1 when any overlay is switched on.
int32_t AnyOverlayOn();

void EnterOverlays(const ScreenKind& screen);
void AfterTurnOverlays(const ScreenKind& screen);
void DrawOverlays(const ScreenKind& screen);

// The list empty, as the program starts. Each overlay's own state has its
// own reset, which ResetProgramState calls.
void ResetOverlayState();
