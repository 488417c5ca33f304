// Runs a command on a private X server, the one the tests and the tour start
// (tests/support/xvfb), and ends the server after it: for the window
// benchmarks where there is no display.
//
//   orvexa_on_xvfb COMMAND [ARGUMENT...]
//
// Ends with the command's status (128 + its signal), or 1 when the server
// or the command does not start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/xvfb/xvfb.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvexa_on_xvfb COMMAND [ARGUMENT...]\n");
        return 2;
    }
    e2e::Screen screen;
    const std::string error = e2e::StartScreen(screen, 1024, 768);
    if (!error.empty()) {
        std::fprintf(stderr, "orvexa_on_xvfb: %s\n", error.c_str());
        return 1;
    }
    setenv("DISPLAY", (":" + std::to_string(screen.number)).c_str(), 1);
    const pid_t command = fork();
    if (command == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    // Ctrl+C reaches the command, which ends; the server is ended after it.
    signal(SIGINT, SIG_IGN);
    signal(SIGTERM, SIG_IGN);
    int raw = 0;
    while (command > 0 && waitpid(command, &raw, 0) < 0) {
    }
    e2e::StopScreen(screen);
    if (command < 0) {
        std::perror("fork");
        return 1;
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}
