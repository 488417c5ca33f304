// The message loop and the window procedure with its one-key latch.
#pragma once

#include <cstdint>

#include "platform/win32.h"

extern struct KeyLatch {
    int32_t keyPending;
    uint32_t keyCode;
} KeyLatch;

extern bool active;

// Puts the latch and the flag back to their start-up values.
void ResetMainLoopState();

LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Alternates messages and frames on the open display window until the quit
// message or a frame that ends the program, then closes the window. Returns
// the exit status.
int MainLoop();
