// The process entry of the native program: its options read as a GNU
// program reads them (app/options.h), what that says said on the terminal,
// then the options joined into the command line Windows would hand WinMain
// (the arguments after the program's name) and the program's own entry.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win32.h"
#include "app/command_line.h"
#include "app/options.h"

namespace {

// A text asked for on standard output that did not all get there (a full
// disk, a closed pipe) is a failure, said on standard error with its cause
// when the system gave one: 0 when it was written, else 1.
int FinishOutput(const char* program) {
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (!failed) {
        return 0;
    }
    if (errno != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(errno));
    } else {
        std::fprintf(stderr, "%s: write error\n", program);
    }
    return 1;
}

// -1 to go on and start the program, else the exit status to end with.
int CheckCommandLine(int argc, char** argv) {
    static OptionsSaid said;
    const char* program = argv[0] != nullptr ? argv[0] : "orvexa";
    const OptionsRead read =
        CheckOptions(ProgramOptions, argc > 0 ? argc - 1 : 0, argv + (argc > 0), program, said);
    switch (read) {
    case OptionsRead::Start:
        return -1;
    case OptionsRead::Refused:
        std::fputs(said.text, stderr);
        return 2;
    case OptionsRead::Help:
    case OptionsRead::Version:
        break;
    }
    errno = 0;
    std::fputs(said.text, stdout);
    return FinishOutput(program);
}

} // namespace

int main(int argc, char** argv) {
    const int status = CheckCommandLine(argc, argv);
    if (status >= 0) {
        return status;
    }
    const int32_t count = argc > 0 ? argc - 1 : 0;
    static std::string commandLine(JoinCommandLine(count, argv + 1, nullptr, 0), '\0');
    JoinCommandLine(count, argv + 1, &commandLine[0], commandLine.size() + 1);
    return WinMain(GetModuleHandleA(NULL), NULL, &commandLine[0], SW_SHOW);
}
