// The page's entry: the program's WinMain with an empty command line; when
// it returns, the page says the program has ended.
#include <emscripten.h>

#include "compat/windows.h"

// clang-format off
EM_JS(void, WebProgramEnded, (int status), {
    if (Module["onProgramEnded"]) {
        Module["onProgramEnded"](status);
    }
});
// clang-format on

int main() {
    static char commandLine[] = "";
    const int status = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    WebProgramEnded(status);
    return status;
}
