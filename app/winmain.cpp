// The program's entry: open the window, then run the main loop.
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
    displayWindowProc = WindowProc;
    if (!OpenDisplayWindow(ProgramTitle, 600, 400, 16, false)) {
        return 0;
    }
    ResetOrientation();
    return MainLoop();
}
