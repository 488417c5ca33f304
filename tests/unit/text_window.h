// What the units that print need from the display: a real window and device
// context with a rendering context current, made by the display window on
// compat's own Windows calls (a device context made up would be refused).
#pragma once

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/text.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"
#include "tests/fakes/recording_windows.h"

// Opens the window afresh, then frees the text font the open built and
// starts the GL fake, the text state and the call log afresh, so a test
// builds the font itself. The device context is DisplayWindow.hDC.
inline void OpenWindowForText() {
    ResetRecordingWindows();
    ResetDisplayState();
    ResetTextState();
    displayWindowProc = DefWindowProcA;
    ASSERT_TRUE(OpenDisplayWindow("Orvexa by Tamsworth", 600, 400, 16, false));
    FreeTextFont();
    ResetTextState();
    ResetFakeGl();
    ClearCallLog();
}
