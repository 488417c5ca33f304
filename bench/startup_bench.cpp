// The native program against a bare SDL window with a GL context:
// - start-up: from starting the process to its first presented frame (told
//   by first_swap, preloaded into both);
// - peak memory: the process's largest resident set (ru_maxrss), after it has
//   run its first screen for a while;
// - the full-screen toggle's work: close, reopen, glyphs rebuilt, the next
//   frame presented (timed by orvexa_window_bench and orvexa_bare_window).
// The bare window is measured once more drawing one bitmap a frame: the GL
// driver's cost of the least text, for telling its share from the program's.
// They are run in turns so that a slow spell of the machine hits each.
//
//   orvexa_startup_bench ORVEXA BARE_WINDOW WINDOW_BENCH FIRST_SWAP [runs]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/bench_common.h"

namespace {

using Clock = std::chrono::steady_clock;

struct RunResult {
    double firstFrameMs = 0.0; // 0 when no frame was presented
    long maxRssKb = 0;
    bool endedOnItsOwn = false; // exited with status 0 after SIGTERM
};

// Waits up to `seconds` for the child; kills it when it is still there.
int Reap(pid_t pid, rusage& usage, double seconds) {
    int status = 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            return status;
        }
        if (done < 0 && errno != EINTR) {
            return -1;
        }
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Starts `argv` with first_swap preloaded, waits for its first frame, lets it
// run for `holdSeconds`, then asks it to quit with SIGTERM.
RunResult Launch(const std::vector<std::string>& argv, const std::string& firstSwap,
                 double holdSeconds) {
    RunResult result;
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        close(fds[0]);
        setenv("LD_PRELOAD", firstSwap.c_str(), 1);
        setenv("ORVEXA_BENCH_SWAP_FD", std::to_string(fds[1]).c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execv(args[0], args.data());
        std::perror(args[0]);
        _exit(127);
    }
    close(fds[1]);
    pollfd wait = {fds[0], POLLIN, 0};
    char mark = 0;
    if (poll(&wait, 1, 60000) == 1 && read(fds[0], &mark, 1) == 1) {
        result.firstFrameMs =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::duration<double>(holdSeconds));
    }
    close(fds[0]);
    kill(pid, SIGTERM);
    rusage usage = {};
    const int status = Reap(pid, usage, 5.0);
    result.maxRssKb = usage.ru_maxrss;
    result.endedOnItsOwn = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// Runs a toggle-timing program and reads the microseconds it prints.
double ToggleMicroseconds(const std::string& program, int count, const char* extra = "") {
    const std::string command =
        "'" + program + "' toggle " + std::to_string(count) + (*extra ? " " : "") + extra;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) {
        return 0.0;
    }
    double microseconds = 0.0;
    if (std::fscanf(out, "%lf", &microseconds) != 1) {
        microseconds = 0.0;
    }
    pclose(out);
    return microseconds;
}

double Ratio(double a, double b) {
    return b > 0.0 ? a / b : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ORVEXA BARE_WINDOW WINDOW_BENCH FIRST_SWAP [runs]\n",
                     argv[0]);
        return 2;
    }
    const std::string orvexa = argv[1];
    const std::string bare = argv[2];
    const std::string windowBench = argv[3];
    const std::string firstSwap = argv[4];
    const int runs = std::max(argc > 5 ? std::atoi(argv[5]) : 7, 1);
    // Long enough for the menu's resident set to level off (the GL driver's
    // caches fill during the first seconds of frames).
    const double memoryHold = 10.0;

    // The bare window drawing one bitmap a frame: the GL driver's share.
    const std::vector<std::string> bareArgs = {bare, "idle"};
    const std::vector<std::string> bitmapArgs = {bare, "idle", "bitmap"};
    std::vector<double> programStart;
    std::vector<double> bareStart;
    std::vector<double> bitmapStart;
    int programClean = 0;
    int bareClean = 0;
    int bitmapClean = 0;
    for (int i = 0; i < runs; ++i) {
        // Take turns at going first.
        RunResult r[3];
        for (int k = 0; k < 3; ++k) {
            const int which = (i + k) % 3;
            r[which] = Launch(which == 0 ? std::vector<std::string>{orvexa}
                                         : (which == 1 ? bareArgs : bitmapArgs),
                              firstSwap, 0.0);
            if (r[which].firstFrameMs == 0.0) {
                std::fprintf(stderr, "no first frame from %s\n",
                             which == 0 ? orvexa.c_str() : bare.c_str());
                return 1;
            }
        }
        programStart.push_back(r[0].firstFrameMs);
        bareStart.push_back(r[1].firstFrameMs);
        bitmapStart.push_back(r[2].firstFrameMs);
        programClean += r[0].endedOnItsOwn;
        bareClean += r[1].endedOnItsOwn;
        bitmapClean += r[2].endedOnItsOwn;
    }

    const RunResult programMemory = Launch({orvexa}, firstSwap, memoryHold);
    const RunResult bareMemory = Launch(bareArgs, firstSwap, memoryHold);
    const RunResult bitmapMemory = Launch(bitmapArgs, firstSwap, memoryHold);
    programClean += programMemory.endedOnItsOwn;
    bareClean += bareMemory.endedOnItsOwn;
    bitmapClean += bitmapMemory.endedOnItsOwn;

    const int toggleRuns = 3;
    const int togglesPerRun = 10;
    std::vector<double> programToggle;
    std::vector<double> bareToggle;
    std::vector<double> bitmapToggle;
    for (int i = 0; i < toggleRuns; ++i) {
        programToggle.push_back(ToggleMicroseconds(windowBench, togglesPerRun));
        bareToggle.push_back(ToggleMicroseconds(bare, togglesPerRun));
        bitmapToggle.push_back(ToggleMicroseconds(bare, togglesPerRun, "bitmap"));
    }

    const double starts[3] = {MedianOf(programStart), MedianOf(bareStart), MedianOf(bitmapStart)};
    const double toggles[3] = {MedianOf(programToggle) / 1000.0, MedianOf(bareToggle) / 1000.0,
                               MedianOf(bitmapToggle) / 1000.0};
    const double memories[3] = {static_cast<double>(programMemory.maxRssKb) / 1024.0,
                                static_cast<double>(bareMemory.maxRssKb) / 1024.0,
                                static_cast<double>(bitmapMemory.maxRssKb) / 1024.0};
    std::printf("The native program against a bare SDL window with a GL context (medians);\n"
                "the bare window drawing one bitmap a frame is the GL driver's share\n");
    std::printf("%-48s %10s %10s %8s %10s %8s\n", "", "orvexa", "bare", "ratio", "+bitmap",
                "ratio");
    const auto row = [](const std::string& what, const double* v, const char* unit) {
        std::printf("%-48s %8.1f%s %8.1f%s %8.2f %8.1f%s %8.2f\n", what.c_str(), v[0], unit, v[1],
                    unit, Ratio(v[0], v[1]), v[2], unit, Ratio(v[2], v[1]));
    };
    row("start-up to first presented frame (" + std::to_string(runs) + " runs)", starts, "ms");
    row("full-screen toggle's work (" + std::to_string(toggleRuns) + " x " +
            std::to_string(togglesPerRun) + ")",
        toggles, "ms");
    row("peak memory (ru_maxrss), 10 s on first screen", memories, "MB");
    std::printf(
        "ended with status 0 on SIGTERM: orvexa %d of %d, bare %d of %d, +bitmap %d of %d\n",
        programClean, runs + 1, bareClean, runs + 1, bitmapClean, runs + 1);
    return 0;
}
