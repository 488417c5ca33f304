// Puts the program back to its start-up state, and the doubles (which keep
// their own resets) back to a fresh system, so each test runs like a new
// process.
#pragma once

#include <string>
#include <vector>

#include "app/controller.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "platform/display.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"
#include "tests/fakes/recording_windows.h"

inline void ResetAppState() {
    ResetProgramState();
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
