/*
 * Starts, awaits and ends one run of the program, either natively or under Wine. Each run gets a
 * temp dir for its log; a Wine run also gets a prefix there, cloned from a template that is built
 * on first need under a file lock. StartProgram fills in a Program, WaitExit records how it ended,
 * and StopProgram clears away the process, the wineserver and the dir. Functions that return a
 * string give an error text, or an empty string on success.
 */
#include "tests/support/session/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/xvfb/waiting.h"

namespace fs = std::filesystem;

namespace e2e {

namespace {

Environment WineEnvironment(const std::string& prefix, int displayNumber) {
    Environment env;
    env.set = {{"WINEPREFIX", prefix},
               {"WINEDEBUG", "-all"},
               // No Mono or Gecko installer dialog waiting for an answer,
               // and no menu entries for the user's desktop.
               {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},
               // Whatever else Wine makes for the desktop stays in the prefix.
               {"XDG_CONFIG_HOME", prefix + "/xdg/config"},
               {"XDG_DATA_HOME", prefix + "/xdg/data"},
               {"DISPLAY", ":" + std::to_string(displayNumber)}};
    return env;
}

// Returns -1 both when the child could not be started and when it ran out of time; in the second
// case it is killed first, so that it does not outlive the call.
int RunToEnd(const std::vector<std::string>& argv, const Environment& env, double timeoutSeconds) {
    pid_t pid = Spawn(argv, env, "", "");
    if (pid < 0)
        return -1;
    int status = WaitChild(pid, timeoutSeconds);
    if (status < 0)
        KillChild(pid);
    return status;
}

// Each run gets its own prefix (and so its own wineserver), made in a blink
// from the template by hard links. Registry and other small files are
// copied, since Wine rewrites them; the big DLLs are only read.
std::string ClonePrefix(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        return "cannot create " + to + ": " + error.message();
    // The iterator gives a directory before its contents, so the parent of each target already
    // exists. It does not walk into linked directories.
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end;
         it.increment(error)) {
        const fs::directory_entry& entry = *it;
        // Lexically: resolving would follow the prefix's links out of it.
        fs::path relative = entry.path().lexically_relative(from);
        // A path that is empty or starts with ".." would put the target outside `to`.
        if (relative.empty() || *relative.begin() == "..")
            return "cannot clone " + entry.path().string();
        fs::path target = fs::path(to) / relative;
        // symlink_status looks at the link itself, so a link is copied as a link and not as what
        // it points to.
        fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            fs::copy_symlink(entry.path(), target, error);
        } else if (fs::is_directory(status)) {
            fs::create_directory(target, error);
        } else if (fs::is_regular_file(status)) {
            // A file of exactly 65536 bytes is still copied, and a .reg file is copied at any
            // size. A hard link shares its data with the template and the other clones, so a file
            // that gets written in place must not be linked. Linking also needs template and clone
            // on one file system; otherwise the error is returned below.
            bool big = entry.file_size() > 64 * 1024 && entry.path().extension() != ".reg";
            if (big) {
                fs::create_hard_link(entry.path(), target, error);
            } else {
                fs::copy_file(entry.path(), target, error);
            }
        }
        // Checked within the loop because the next increment would overwrite the error.
        if (error)
            return "cloning the Wine prefix at " + target.string() + ": " + error.message();
    }
    // Reached with an error when the directory walk itself failed, which also ends the loop.
    if (error)
        return "cloning the Wine prefix: " + error.message();
    return "";
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

const char* KindName(Kind kind) {
    return kind == Kind::Native ? "native" : "wine";
}

std::string NativeProgramPath() {
    // The install check runs the sessions with the installed program.
    const char* installed = std::getenv("ORVEXA_E2E_NATIVE_PROGRAM");
    // A variable that is set but empty counts as unset.
    return installed != nullptr && *installed != '\0' ? installed : ORVEXA_E2E_NATIVE_PROGRAM;
}
std::string WindowsProgramPath() {
    return ORVEXA_E2E_WINDOWS_PROGRAM;
}
std::string WineTemplatePath() {
    return ORVEXA_E2E_WINE_TEMPLATE;
}

// Builds the template under a temporary name and renames it when complete, so a prefix at `path`
// is a finished one. Later calls find system.reg there and return without starting Wine.
std::string EnsureWineTemplate() {
    std::string path = WineTemplatePath();
    if (path.empty())
        return "no Wine prefix template path was configured";
    std::string wine = FindInPath("wine");
    if (wine.empty())
        return "Wine is not installed (no wine in PATH; tools/deps.sh installs it)";
    fs::create_directories(fs::path(path).parent_path());
    int lock = open((path + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock < 0)
        return "cannot open the lock " + path + ".lock";
    // Blocks while another process builds. The check for system.reg has to come after this, so
    // that the one that waited finds the finished template and does not build a second.
    flock(lock, LOCK_EX);
    std::string error;
    if (!fs::exists(fs::path(path) / "system.reg")) {
        std::string building = path + ".tmp";
        std::error_code ignored;
        // An interrupted build may have left a partial prefix here.
        fs::remove_all(building, ignored);
        Screen screen;
        error = StartScreen(screen, 640, 480);
        if (error.empty()) {
            Environment env = WineEnvironment(building, screen.number);
            int status = RunToEnd({wine, "wineboot", "-i"}, env, 300.0);
            // A Windows machine has Times New Roman; here the metric twin
            // stands in for it, as it does for the native program.
            if (status == 0) {
                status =
                    RunToEnd({wine, "reg", "add", "HKCU\\Software\\Wine\\Fonts\\Replacements", "/v",
                              "Times New Roman", "/t", "REG_SZ", "/d", "Liberation Serif", "/f"},
                             env, 120.0);
            }
            std::string server = FindInPath("wineserver");
            // Waits for the prefix's wineserver to end, which is when it has written the registry
            // to disk. Checking for system.reg or renaming the directory sooner could catch it
            // unfinished.
            if (!server.empty())
                RunToEnd({server, "-w"}, env, 120.0);
            StopScreen(screen);
            if (status != 0 || !fs::exists(fs::path(building) / "system.reg")) {
                error = "wineboot could not make a Wine prefix in " + building + " (status " +
                        std::to_string(status) + ")";
            } else {
                fs::rename(building, path, ignored);
                if (ignored)
                    error = "cannot move the new prefix into place: " + ignored.message();
            }
        }
    }
    flock(lock, LOCK_UN);
    close(lock);
    return error;
}

// Takes the same lock as EnsureWineTemplate, so a build in progress ends before its files are
// removed. If the lock cannot be opened, the removal goes ahead without it.
void RemoveWineTemplate() {
    std::string path = WineTemplatePath();
    if (path.empty())
        return;
    int lock = open((path + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    std::error_code ignored;
    fs::remove_all(path, ignored);
    fs::remove_all(path + ".tmp", ignored);
    if (lock >= 0) {
        fs::remove(path + ".lock", ignored);
        close(lock);
    }
}

std::string StartProgram(Program& program, Kind kind, const Screen& screen,
                         const std::vector<std::string>& arguments) {
    return StartProgram(program, kind, screen, arguments, Environment{});
}

std::string StartProgram(Program& program, Kind kind, const Screen& screen,
                         const std::vector<std::string>& arguments, const Environment& extra) {
    // Forgets the earlier run, so that one must have been stopped first or its process and temp
    // dir are left behind.
    program = Program{};
    program.kind = kind;
    std::vector<std::string> argv;
    Environment env;
    if (kind == Kind::Native) {
        std::string path = NativeProgramPath();
        if (path.empty() || access(path.c_str(), X_OK) != 0) {
            return "the native program is missing at '" + path + "' (build the orvexa target)";
        }
        argv = {path};
        env.set = {{"DISPLAY", ":" + std::to_string(screen.number)}};
    } else {
        std::string path = WindowsProgramPath();
        // Reading is enough here: the system executes wine, which loads the .exe as a file.
        if (path.empty() || access(path.c_str(), R_OK) != 0) {
            return "orvexa.exe is missing at '" + path +
                   "' (cmake --preset windows && cmake --build --preset windows, or set "
                   "ORVEXA_WINDOWS_EXE)";
        }
        std::string wine = FindInPath("wine");
        if (wine.empty())
            return "Wine is not installed (no wine in PATH; tools/deps.sh installs it)";
        std::string error = EnsureWineTemplate();
        if (!error.empty())
            return error;
        argv = {wine, path};
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // A writable array, because mkdtemp puts the real name in place of the X's.
    char dir[] = "/tmp/orvexa-e2e-XXXXXX";
    if (!mkdtemp(dir))
        return std::string("mkdtemp: ") + std::strerror(errno);
    // Recorded before the steps that can still fail, so that StopProgram can remove the dir after
    // an error.
    program.workDir = dir;
    if (kind == Kind::Wine) {
        program.prefix = program.workDir + "/prefix";
        std::string error = ClonePrefix(WineTemplatePath(), program.prefix);
        if (!error.empty())
            return error;
        env = WineEnvironment(program.prefix, screen.number);
    }
    env.set.insert(env.set.end(), extra.set.begin(), extra.set.end());
    program.pid = Spawn(argv, env, program.workDir, program.workDir + "/program.log");
    if (program.pid < 0)
        return std::string("fork: ") + std::strerror(errno);
    return "";
}

// An ended child can be waited for only once, so its status is kept and later calls answer from
// it. A timeout leaves the Program unchanged, and the call can be repeated.
bool WaitExit(Program& program, double timeoutSeconds) {
    if (program.exited)
        return true;
    if (program.pid <= 0)
        return false;
    int status = WaitChild(program.pid, timeoutSeconds);
    if (status < 0)
        return false;
    program.exited = true;
    program.status = status;
    return true;
}

// Can be called after a failed start or a second time: each step is skipped when its field shows
// nothing to do. A run killed here gets status -1, while one that had already ended keeps its own.
void StopProgram(Program& program) {
    if (program.pid > 0 && !program.exited) {
        KillChild(program.pid);
        program.exited = true;
        program.status = -1;
    }
    // Killing the wineserver ends what else runs in this prefix. It comes before the dir is
    // removed, so that nothing is still writing there.
    if (!program.prefix.empty()) {
        std::string server = FindInPath("wineserver");
        Environment env;
        env.set = {{"WINEPREFIX", program.prefix}};
        if (!server.empty())
            RunToEnd({server, "-k"}, env, 20.0);
    }
    if (!program.workDir.empty()) {
        std::error_code ignored;
        fs::remove_all(program.workDir, ignored);
    }
    program.pid = -1;
    program.workDir.clear();
    program.prefix.clear();
}

// StopProgram removes the log and clears workDir, so the log has to be read before that.
std::string ProgramLog(const Program& program) {
    if (program.workDir.empty())
        return "";
    return ReadFile(program.workDir + "/program.log");
}

} // namespace e2e
