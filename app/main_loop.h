// The entry's message loop and the window procedure with its one-key latch.
#pragma once

#include <cstdint>

#include "platform/win32.h"

extern struct KeyLatch {
    int32_t keyPending;
    uint32_t keyCode;
} KeyLatch;

extern bool active;

LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
