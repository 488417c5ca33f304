// The program's entry: open the window, then alternate messages and frames.
#include "app/controller.h"
#include "app/main_loop.h"
#include "engine/frame.h"
#include "platform/display.h"

// The arguments are not read: no command line, the show state is ignored and
// the display window fetches the instance handle itself. MSVC wants the
// annotations of its own declaration repeated.
#ifdef _MSC_VER
int WINAPI WinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ LPSTR, _In_ int)
#else
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
#endif
{
    DisplayWindow.fullscreen = false;
    if (!OpenDisplayWindow(ProgramTitle, 600, 400, 16, false)) {
        return 0;
    }
    ResetOrientation();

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
