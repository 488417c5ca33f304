// The program's entry: read the options on its command line, open the
// window, then run the main loop.
#include <cstring>

#include "app/command_line.h"
#include "app/controller.h"
#include "app/main_loop.h"
#include "app/options.h"
#include "engine/frame.h"
#include "platform/display.h"

namespace {

// The command line's options (app/options.h), split by Windows' rules: -1 to
// go on and start the program, else the status to end with. What the reader
// has to say is said in a box, as a program without a console says it; the
// native and web entries have said theirs on their own terminal or page
// before handing the options on, so there the box never shows.
int ReadCommandLine(char* commandLine) {
    static char* words[OptionWordLimit];
    static OptionsSaid said;
    char none[] = "";
    const int32_t count =
        SplitCommandLine(commandLine != nullptr ? commandLine : none, words, OptionWordLimit);
    const OptionsRead read = ReadOptions(ProgramOptions, count, words, "orvexa", said);
    if (read == OptionsRead::Start) {
        return -1;
    }
    const size_t length = std::strlen(said.text);
    if (length > 0 && said.text[length - 1] == '\n') {
        said.text[length - 1] = '\0';
    }
    if (read == OptionsRead::Refused) {
        MessageBoxA(nullptr, said.text, ProgramTitle, MB_OK | MB_ICONERROR);
        return 2;
    }
    MessageBoxA(nullptr, said.text, ProgramTitle, MB_OK | MB_ICONINFORMATION);
    return 0;
}

} // namespace

// The show state is ignored and the display window fetches the instance
// handle itself. MSVC wants the annotations of its own declaration repeated.
#ifdef _MSC_VER
int WINAPI WinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ LPSTR commandLine, _In_ int)
#else
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
#endif
{
    const int status = ReadCommandLine(commandLine);
    if (status >= 0) {
        return status;
    }
    DisplayWindow.fullscreen = false;
    displayWindowProc = WindowProc;
    if (!OpenDisplayWindow(ProgramTitle, 600, 400, 16, false)) {
        return 0;
    }
    ResetOrientation();
    return MainLoop();
}
