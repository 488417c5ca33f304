// The process entry of the native program: its command line, read the way a
// GNU program reads one, then the command line as Windows hands it to WinMain
// (the arguments after the program's name) and the program's own entry.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win32.h"
#include "engine/challenge.h"
#include "engine/frame_readout.h"

namespace {

void PrintUsage(FILE* out, const char* program) {
    std::fprintf(out,
                 "Usage: %s [OPTION]\n"
                 "Turn a square, a cube and an airplane about their own axes and the\n"
                 "universe's, one fixed step per key press.\n"
                 "\n"
                 "      --challenge show a target orientation as a ghost on the object screens,\n"
                 "                  with the angle still to go, the turns made and the par\n"
                 "      --frame     show the frame readout on the demo screens: the stored\n"
                 "                  axis vectors, their lengths and dot products, the turns\n"
                 "                  made, the largest departure from orthonormal and the\n"
                 "                  rotation since the screen was entered\n"
                 "  -h, --help      display this help and exit\n"
                 "      --version   output version information and exit\n"
                 "\n"
                 "The keys are listed on the Instructions screen and in orvexa(6).\n",
                 program);
}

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

// The one line after a complaint that names the option or argument.
int UsageError(const char* program) {
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program);
    return 2;
}

// -1 to go on and start the program, else the exit status to end with.
int ReadOptions(int argc, char** argv) {
    enum { Frame = 1, Help = 'h', Version = 2, Challenge = 3 };
    static const option Options[] = {
        {"challenge", no_argument, nullptr, Challenge},
        {"frame", no_argument, nullptr, Frame},
        {"help", no_argument, nullptr, Help},
        {"version", no_argument, nullptr, Version},
        {nullptr, 0, nullptr, 0},
    };
    const char* program = argv[0] != nullptr ? argv[0] : "orvexa";
    bool challenge = false;
    bool frame = false;
    // getopt names an unknown option itself, as every GNU program does.
    for (;;) {
        const int found = getopt_long(argc, argv, "h", Options, nullptr);
        if (found == -1) {
            break;
        }
        switch (found) {
        case Frame:
            frame = true;
            break;
        case Challenge:
            challenge = true;
            break;
        case Help:
            errno = 0;
            PrintUsage(stdout, program);
            return FinishOutput(program);
        case Version:
            errno = 0;
            std::printf("orvexa %s\n", ORVEXA_VERSION);
            return FinishOutput(program);
        default:
            return UsageError(program);
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, "%s: unexpected argument '%s'\n", program, argv[optind]);
        return UsageError(program);
    }
    // Switched on in one order whatever the command line's, so the challenge
    // draws before the readout.
    if (challenge) {
        SwitchOnOverlay(ChallengeOverlay);
    }
    if (frame) {
        SwitchOnOverlay(FrameReadoutOverlay);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const int status = ReadOptions(argc, argv);
    if (status >= 0) {
        return status;
    }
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
