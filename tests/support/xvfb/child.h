// The children the harness starts (the X server, the programs under test),
// which die with it.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace e2e {

// The full path of an executable in PATH; empty when there is none.
std::string FindInPath(const std::string& name);

struct Environment {
    std::vector<std::pair<std::string, std::string>> set;
};

// Forks and execs; the child dies with us, so a killed test leaves nothing
// behind. Output goes to `logPath` (or nowhere); `keepFd` stays open in it.
pid_t Spawn(const std::vector<std::string>& argv, const Environment& env,
            const std::string& workDir, const std::string& logPath, int keepFd = -1);
// Waits for the child; returns its status, or -1 on timeout.
int WaitChild(pid_t pid, double timeoutSeconds);
void KillChild(pid_t pid);

} // namespace e2e
