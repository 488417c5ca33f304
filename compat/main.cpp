// The process entry: the command line as Windows hands it to WinMain (the
// arguments after the program's name), then the program's own entry.
#include <cstring>
#include <string>

#include "compat/windows.h"

int main(int argc, char** argv) {
    static std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        const bool quote = argv[i][0] == '\0' || strpbrk(argv[i], " \t") != nullptr;
        commandLine += quote ? "\"" + std::string(argv[i]) + "\"" : std::string(argv[i]);
    }
    return WinMain(GetModuleHandleA(NULL), NULL, &commandLine[0], SW_SHOW);
}
