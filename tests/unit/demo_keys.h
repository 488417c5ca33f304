// Driving the controller as a person does: key-downs through the window
// procedure, each taken by a frame of its own, Ctrl held or not.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/controller.h"
#include "app/main_loop.h"
#include "platform/display.h"
#include "tests/fakes/recording_windows.h"

// A key-down through the window procedure, then one frame.
inline int Press(uint32_t key) {
    WindowProc(DisplayWindow.hWnd, WM_KEYDOWN, key, 0);
    return RunFrame();
}

// A key as the frame takes it, Ctrl held or not.
struct Key {
    uint32_t code;
    bool ctrl;
};

inline void PressKeys(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        compat::null::HoldKey(VK_CONTROL, key.ctrl);
        ASSERT_EQ(Press(key.code), 0);
    }
    compat::null::HoldKey(VK_CONTROL, false);
}
