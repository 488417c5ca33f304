/*
 * Starts programs detached from the harness's terminal, descriptors and signal settings, then
 * collects their exit. Spawn returns in the parent right after the fork, so a failed start shows
 * only later, as status 126 or 127 from WaitChild. A child still running after WaitChild's limit
 * stays unreaped until KillChild.
 */
#include "tests/support/xvfb/child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "tests/support/xvfb/waiting.h"

namespace e2e {

std::string FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry means the current directory: "/a::/b" tries /a, then ".", then /b.
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

pid_t Spawn(const std::vector<std::string>& argv, const Environment& env,
            const std::string& workDir, const std::string& logPath, int keepFd) {
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127); // the parent died before the line above
    // In its own process group the child misses a Ctrl+C typed at the test runner.
    setpgid(0, 0);
    // The child starts with the signals a program started from a shell
    // has, whatever the test runner ignores or blocks.
    for (const int end : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        signal(end, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!workDir.empty() && chdir(workDir.c_str()) != 0)
        _exit(126);
    int out =
        open(logPath.empty() ? "/dev/null" : logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    int in = open("/dev/null", O_RDONLY);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    if (in >= 0)
        dup2(in, 0);
    // Also closes the spare `out` and `in`; a keepFd of -1 matches none, so all go.
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    for (const auto& [name, value] : env.set)
        setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execv doesn't search PATH, so argv[0] must be a path, such as FindInPath gives.
    execv(args[0], args.data());
    _exit(127);
}

int WaitChild(pid_t pid, double timeoutSeconds) {
    Clock::time_point start = Clock::now();
    for (;;) {
        int raw = 0;
        pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(raw))
                return WEXITSTATUS(raw);
            // As a shell reports it: SIGKILL, 9, gives 137.
            if (WIFSIGNALED(raw))
                return 128 + WTERMSIG(raw);
            return -1;
        }
        if (done < 0)
            return -1;
        if (Since(start) > timeoutSeconds)
            return -1;
        Sleep(0.02);
    }
}

void KillChild(pid_t pid) {
    // kill would take 0 or a negative pid as a whole group of processes.
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace e2e
