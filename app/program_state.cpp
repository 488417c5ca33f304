#include "app/program_state.h"

#include "app/controller.h"
#include "app/main_loop.h"
#include "engine/frame.h"
#include "engine/overlay.h"
#include "engine/pipeline.h"
#include "platform/display.h"
#include "platform/text.h"

// The overlays' own states are reset through the list, by the overlays
// switched on: one that never was has its start-up state still.
void ResetProgramState() {
    ResetMainLoopState();
    ResetControllerState();
    ResetDisplayState();
    ResetFrameState();
    ResetPipelineState();
    ResetTextState();
    ResetOverlayState();
}
