#include "app/controller.h"

#include "app/main_loop.h"
#include "engine/frame.h"
#include "engine/instructions.h"
#include "engine/models.h"
#include "engine/pipeline.h"
#include "engine/rotation_keys.h"
#include "engine/solid.h"
#include "engine/wireframe.h"
#include "platform/display.h"
#include "platform/gl.h"
#include "platform/text.h"

namespace {

// The kinds of screen the rows draw: the objects in perspective (filled or
// wire frame) or in the solid orthographic projection; the Instructions
// screen's axes, no object, in the wire orthographic one; and EXIT, no
// screen at all.
constexpr ScreenKind PerspectiveObject = {1, Projection::Perspective};
constexpr ScreenKind OrthoObject = {1, Projection::SolidOrtho};
constexpr ScreenKind InstructionsScreen = {0, Projection::WireOrtho};
constexpr ScreenKind NoScreen = {0, Projection::Perspective};

} // namespace

// Object labels: name in 12 columns, presentation in 14, then the projection.
const MenuEntry MenuTable[MenuRowCount] = {
    {3, 4, "EXIT", SquareModel, DrawNothing, 800.0f, NoScreen},
    {3, 6, "Square      Polygon       Perspective Projection", SquareModel, DrawSolidPerspective,
     800.0f, PerspectiveObject},
    {3, 7, "Cube        Polygon       Perspective Projection", CubeModel, DrawSolidPerspective,
     800.0f, PerspectiveObject},
    {3, 8, "Airplane    Polygon       Perspective Projection", AirplaneModel, DrawSolidPerspective,
     800.0f, PerspectiveObject},
    {3, 10, "Square      Polygon       Orthographic Projection", SquareModel, DrawSolidOrtho,
     800.0f, OrthoObject},
    {3, 11, "Cube        Polygon       Orthographic Projection", CubeModel, DrawSolidOrtho, 800.0f,
     OrthoObject},
    {3, 12, "Airplane    Polygon       Orthographic Projection", AirplaneModel, DrawSolidOrtho,
     800.0f, OrthoObject},
    {3, 14, "Square      Wire Frame    Perspective Projection", SquareModel, DrawWirePerspective,
     800.0f, PerspectiveObject},
    {3, 15, "Cube        Wire Frame    Perspective Projection", CubeModel, DrawWirePerspective,
     800.0f, PerspectiveObject},
    {3, 16, "Airplane    Wire Frame    Perspective Projection", AirplaneModel, DrawWirePerspective,
     800.0f, PerspectiveObject},
    // DrawInstructions puts its own model and distance in place of these.
    {3, 18, "Instructions", SquareModel, DrawInstructions, 200.0f, InstructionsScreen},
};

namespace {

// The start-up values, which the reset puts back.
constexpr int32_t StartMenuActive = 1;
constexpr int32_t StartSelection = 0;
constexpr int32_t StartResetPending = 1;

} // namespace

int32_t menuActive = StartMenuActive;
int32_t selection = StartSelection;
int32_t resetPending = StartResetPending;

void ResetControllerState() {
    menuActive = StartMenuActive;
    selection = StartSelection;
    resetPending = StartResetPending;
}

namespace {

struct HelpLine {
    int32_t row;
    const char* text;
};

const HelpLine HelpLines[] = {
    {22, "Press UP Arrow and DOWN Arrow to navigate the menu."},
    {23, "Press Enter to make a selection."},
    {24, "Press F1 to toggle between full screen and window."},
};

// Takes the latched key, if any; the latch is cleared before the key is acted
// on, so a key-down that arrives during a window re-creation waits for the
// next frame.
bool TakeKey(uint32_t& keyCode) {
    if (KeyLatch.keyPending == 0) {
        return false;
    }
    KeyLatch.keyPending = 0;
    keyCode = KeyLatch.keyCode;
    return true;
}

// Closes the display and opens it again in the other mode. False when the
// new window cannot be made, which ends the program.
bool ToggleFullscreen(const char* title) {
    CloseDisplayWindow();
    DisplayWindow.fullscreen = !DisplayWindow.fullscreen;
    if (DisplayWindow.fullscreen) {
        return OpenDisplayWindow(title, 640, 480, 16, true);
    }
    return OpenDisplayWindow(title, 600, 400, 16, false);
}

// A rotation key turns the frame, then the overlays hear of it; any other
// key is offered to the overlays, and is consumed whether one takes it or not.
void ApplyRotationKey(uint32_t keyCode, const ScreenKind& screen) {
    const RotationKey* key = FindRotationKey(keyCode);
    if (key == nullptr) {
        KeyOverlays(screen, keyCode);
        return;
    }
    // Ctrl counts as it is now, when the frame takes the key.
    const int32_t ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0 ? 1 : 0;
    PressRotationKey(*key, ctrl);
    AfterTurnOverlays(screen, Turn{key, ctrl});
}

} // namespace

int DrawNothing() {
    return 1;
}

void DrawMenu() {
    StartTextPlane();
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < MenuRowCount; ++i) {
        if (i == selection) {
            glColor3f(1.0f, 1.0f, 0.0f);
        } else {
            glColor3f(0.0f, 1.0f, 0.0f);
        }
        SetTextCursor(MenuTable[i].column, MenuTable[i].row);
        PrintText(MenuTable[i].label);
    }
    glColor3f(1.0f, 1.0f, 1.0f);
    for (const HelpLine& line : HelpLines) {
        SetTextCursor(3, line.row);
        PrintText(line.text);
    }
}

DemoOutcome DemoFrame() {
    const MenuEntry& entry = MenuTable[selection];
    if (resetPending == 1) {
        ResetOrientation();
        resetPending = 0;
        EnterOverlays(entry.kind);
    }
    currentModel = entry.modelIndex;
    Placement.x = entry.viewDistance;
    entry.drawRoutine();
    DrawOverlays(entry.kind);

    // The turn applies after drawing, so it shows from the next frame on.
    uint32_t keyCode = 0;
    if (!TakeKey(keyCode)) {
        return DemoOutcome::Stay;
    }
    switch (keyCode) {
    case VK_RETURN:
    case VK_ESCAPE:
        resetPending = 1;
        return DemoOutcome::BackToMenu;
    case VK_F1:
        return ToggleFullscreen(DemoTitle) ? DemoOutcome::Stay : DemoOutcome::EndProgram;
    default:
        ApplyRotationKey(keyCode, entry.kind);
        return DemoOutcome::Stay;
    }
}

int RunFrame() {
    if (menuActive == 0) {
        const DemoOutcome outcome = DemoFrame();
        if (outcome == DemoOutcome::EndProgram) {
            return 1;
        }
        if (outcome == DemoOutcome::BackToMenu) {
            menuActive = 1; // the menu is drawn from the next frame on
        }
        return 0;
    }

    DrawMenu();
    uint32_t keyCode = 0;
    if (!TakeKey(keyCode)) {
        return 0;
    }
    // Ctrl is not read here: Ctrl with an arrow moves like the plain arrow.
    switch (keyCode) {
    case VK_RETURN:
        if (selection == 0) {
            return 1;
        }
        menuActive = 0; // this frame shows the menu; the demo starts next frame
        return 0;
    case VK_ESCAPE:
        return 1;
    case VK_UP:
        selection = selection == 0 ? MenuRowCount - 1 : selection - 1;
        DrawMenu(); // present the new highlight in this frame
        return 0;
    case VK_DOWN:
        selection = (selection + 1) % MenuRowCount;
        DrawMenu();
        return 0;
    case VK_F1:
        return ToggleFullscreen(ProgramTitle) ? 0 : 1;
    default:
        return 0;
    }
}
