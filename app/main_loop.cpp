#include "app/main_loop.h"

#include "app/controller.h"
#include "platform/display.h"

namespace {

// The start-up values, which the reset puts back.
constexpr struct KeyLatch StartKeyLatch = {0, 0};
constexpr bool StartActive = true;

} // namespace

struct KeyLatch KeyLatch = StartKeyLatch;
bool active = StartActive;

void ResetMainLoopState() {
    KeyLatch = StartKeyLatch;
    active = StartActive;
}

LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        // The high word is the minimised flag; activation itself does not matter.
        active = HIWORD(wParam) == 0;
        return 0;
    case WM_SIZE:
        ResizeViewport(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CLOSE:
        // The loop ends on the quit message and closes the display itself.
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        // One key only: a later key-down replaces one that no frame has taken.
        KeyLatch.keyPending = 1;
        KeyLatch.keyCode = static_cast<uint32_t>(wParam);
        return 0;
    case WM_SYSCOMMAND:
        // Keep the screen saver and monitor power-down from starting.
        if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) {
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

int MainLoop() {
    MSG msg = {};
    int status = 0;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                status = static_cast<int>(msg.wParam);
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (active) {
            const int done = RunFrame();
            // Present even the last frame; after a failed re-open there is no DC.
            if (DisplayWindow.hDC != nullptr) {
                SwapBuffers(DisplayWindow.hDC);
            }
            if (done != 0) {
                break;
            }
        }
    }
    CloseDisplayWindow();
    return status;
}
