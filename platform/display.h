// The display window: window, device context and OpenGL rendering context,
// windowed or over a full-screen display mode.
#pragma once

#include <cstdint>

#include "platform/win32.h"

extern struct DisplayWindow {
    HINSTANCE hInstance;
    HWND hWnd;
    HDC hDC;
    HGLRC hRC;
    bool fullscreen;
} DisplayWindow;

// The window procedure the window class is registered with. The entry sets
// it before the first open: the display layer does not know the layer above.
// Left null, registering the class fails.
extern WNDPROC displayWindowProc;

// No window, no window procedure, as the program starts.
void ResetDisplayState();

bool OpenDisplayWindow(const char* title, int32_t width, int32_t height, int32_t bits,
                       bool fullscreen);
void CloseDisplayWindow();
void ResizeViewport(int32_t width, int32_t height);
bool InitGraphicsState();
