// The screen controller: the menu, the demo screens and the keys on each.
#pragma once

#include <cstdint>

#include "engine/overlay.h"

typedef int (*DrawRoutine)();

struct MenuEntry {
    int32_t column;
    int32_t row;
    char label[60];
    int32_t modelIndex;
    DrawRoutine drawRoutine;
    float viewDistance;
    // What the screen is, for the overlays: an object screen or not, and the
    // projection its picture is drawn in.
    ScreenKind kind;
};

// The window title at start-up and of the menu's full-screen toggle, and the
// title a toggle on a demo screen gives the new window.
constexpr char ProgramTitle[] = "Orvexa by Tamsworth";
constexpr char DemoTitle[] = "Velmori by Tamsworth";

constexpr int MenuRowCount = 11;
extern const MenuEntry MenuTable[MenuRowCount];

extern int32_t menuActive;
extern int32_t selection;
extern int32_t resetPending;

// Back to the menu with EXIT highlighted, as at start-up.
void ResetControllerState();

enum class DemoOutcome { Stay, BackToMenu, EndProgram };

int RunFrame();
DemoOutcome DemoFrame();
int DrawNothing();
void DrawMenu();
