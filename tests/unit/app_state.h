// Puts every global the application shell touches back to its start-up
// value, and the doubles back to a fresh system, so each test runs like a new
// process.
#pragma once

#include <string>
#include <vector>

#include "app/controller.h"
#include "app/main_loop.h"
#include "engine/challenge.h"
#include "engine/frame.h"
#include "engine/frame_readout.h"
#include "engine/pipeline.h"
#include "platform/display.h"
#include "platform/text.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"
#include "tests/fakes/recording_windows.h"

inline void ResetAppState() {
    ResetMainLoopState();
    ResetControllerState();
    ResetDisplayState();
    ResetFrameState();
    ResetFrameReadoutState();
    ResetChallengeState();
    ResetPipelineState();
    ResetTextState();
    ResetFakeGl();
    ResetRecordingWindows();
    ClearCallLog();
}

inline int CountCalls(const char* name) {
    return static_cast<int>(CallsNamed(name).size());
}

// Position of the last call named `name` in the log, or -1.
inline int LastIndexOf(const char* name) {
    const std::vector<std::string> names = CallNames();
    for (size_t i = names.size(); i > 0; --i) {
        if (names[i - 1] == name) {
            return static_cast<int>(i - 1);
        }
    }
    return -1;
}
