// A test that crashes takes its private screen with it: a child starts one
// as every end-to-end test does and aborts, and the server is gone soon after.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/xvfb/waiting.h"
#include "tests/support/xvfb/xvfb.h"

namespace e2e {
namespace {

// A dead process, or one that has only its exit status left.
bool Gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string id, name, state;
    return !(stat >> id >> name >> state) || state == "Z";
}

TEST(PrivateScreen, GoesWithATestThatCrashes) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t test = fork();
    if (test == 0) {
        close(fds[0]);
        Screen screen;
        const std::string error = StartScreen(screen, 64, 64);
        const pid_t server = error.empty() ? screen.pid : -1;
        if (write(fds[1], &server, sizeof server) != sizeof server)
            _exit(1);
        abort();
    }
    close(fds[1]);
    pid_t server = -1;
    const ssize_t got = read(fds[0], &server, sizeof server);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(test, &status, 0), test);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof server));
    ASSERT_GT(server, 0) << "the child could not start its screen";
    const bool gone = WaitUntil([&] { return Gone(server); }, 10.0);
    EXPECT_TRUE(gone) << "Xvfb " << server << " outlived the test that started it";
    if (!gone)
        kill(server, SIGKILL);
}

// A server that answers nothing, not even SIGTERM (here stopped, as a hung
// one would be), is still ended, within StopScreen's few seconds: it was
// once seen waited for over ten minutes. The harness's connection has
// requests on their way, as after typing keys.
TEST(PrivateScreen, EndsWithinItsTimeLimitEvenWhenItHangs) {
    Screen screen;
    ASSERT_EQ(StartScreen(screen, 64, 64), "");
    const pid_t server = screen.pid;
    XTestFakeKeyEvent(screen.x, XKeysymToKeycode(screen.x, XK_a), True, 0);
    XFlush(screen.x);
    ASSERT_EQ(kill(server, SIGSTOP), 0);
    const Clock::time_point start = Clock::now();
    std::atomic<bool> ended{false};
    std::thread ending([&] {
        StopScreen(screen);
        ended = true;
    });
    const bool endedInTime = WaitUntil([&] { return ended.load(); }, 15.0);
    const double took = Since(start);
    if (!endedInTime)
        kill(server, SIGKILL); // what the stop should have done; frees the wait
    ending.join();
    EXPECT_TRUE(endedInTime) << "Xvfb " << server << " was still waited for after " << took << " s";
    EXPECT_TRUE(Gone(server)) << "Xvfb " << server << " outlived its stop";
}

} // namespace
} // namespace e2e
