// The programs under test as processes: the native one, or orvexa.exe under
// Wine in a prefix of its own cloned from one shared template.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/xvfb/child.h"
#include "tests/support/xvfb/xvfb.h"

namespace e2e {

enum class Kind { Native, Wine };
const char* KindName(Kind kind);

// Paths compiled in by CMake; empty when the build does not know them.
std::string NativeProgramPath();
std::string WindowsProgramPath();
std::string WineTemplatePath();

// One run of the program.
struct Program {
    Kind kind = Kind::Native;
    pid_t pid = -1;
    std::string workDir; // private temp dir: the log, and Wine's prefix
    std::string prefix;  // Wine only
    bool exited = false;
    int status = -1; // exit status, or 128 + signal
};

// `arguments` follow the program's name on its command line; `extra` is set
// in its environment besides what the harness sets.
std::string StartProgram(Program& program, Kind kind, const Screen& screen,
                         const std::vector<std::string>& arguments = {});
std::string StartProgram(Program& program, Kind kind, const Screen& screen,
                         const std::vector<std::string>& arguments, const Environment& extra);
// True once the process has ended (status filled in) within the timeout.
bool WaitExit(Program& program, double timeoutSeconds);
// Ends whatever is left of the run and removes its temp dir.
void StopProgram(Program& program);
std::string ProgramLog(const Program& program);

// Makes the shared Wine prefix template once (serialised by a lock file).
std::string EnsureWineTemplate();
void RemoveWineTemplate();

} // namespace e2e
