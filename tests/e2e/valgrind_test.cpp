// The native program under valgrind's memcheck, driven through a whole
// session: walk the menu, enter a demo, turn it, toggle full screen there and
// back, return to the menu and leave. The harness starts the program through
// a wrapper that runs it under valgrind with our suppressions, which cover
// errors inside Mesa, SDL, X11, fontconfig and FreeType only. The program
// must end with status 0 (valgrind's --error-exitcode otherwise), and no error
// that valgrind reports may start in our own code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/session/session.h"
// After gtest: Xlib's macros would break its headers.
#include <X11/keysym.h>

namespace e2e {
namespace {

// Everything runs many times slower under valgrind: start-up, each frame,
// the leak check at the end.
constexpr double kSlowTimeout = 240.0;
// The orthographic cube: flat faces, so each turn changes the picture.
constexpr int kCubeOrtho = 5;

// One error as valgrind prints it: its headline and the lines up to the
// blank line after its stacks.
struct ValgrindError {
    std::string text;
    std::vector<std::string> stack; // the error's own frames, innermost first
};

enum class Owner { Neutral, Ours, Library };

// Whose code a frame is. The allocator, the C and C++ runtimes and the loader
// only carry out what their caller asked, so they decide nothing; our sources
// (printed with full paths thanks to --fullpath-after=) are ours; everything
// else (Mesa, SDL, X11, ...; code without a name is the driver's) is a
// library's.
Owner OwnerOf(const std::string& frame) {
    const std::string root = ORVEXA_SOURCE_DIR;
    for (const char* dir : {"/app/", "/engine/", "/platform/", "/compat/"}) {
        if (frame.find("(" + root + dir) != std::string::npos)
            return Owner::Ours;
    }
    for (const char* object : {"(in /usr/libexec/valgrind/", "/libc.so", "/ld-linux",
                               "/libstdc++.so", "/libgcc_s.so", "/libm.so"}) {
        if (frame.find(object) != std::string::npos)
            return Owner::Neutral;
    }
    // The C library's own debug information names its sources relative to
    // its build tree, like "(string/strdup.c:42)"; ours are absolute.
    const size_t open = frame.rfind(" (");
    if (open != std::string::npos && frame.compare(open + 2, 3, "in ") != 0 &&
        frame[open + 2] != '/')
        return Owner::Neutral;
    return Owner::Library;
}

// An error is ours when the first frame past the neutral ones is ours: the
// faulting access, or the allocation that leaked, was made by our code.
bool InOurCode(const ValgrindError& error) {
    for (const std::string& frame : error.stack) {
        const Owner owner = OwnerOf(frame);
        if (owner != Owner::Neutral)
            return owner == Owner::Ours;
    }
    return false;
}

// The errors of a valgrind log, told from its notes by having a stack.
std::vector<ValgrindError> ReadErrors(const std::string& log) {
    std::vector<ValgrindError> errors;
    std::istringstream lines(log);
    std::string line;
    bool inBlock = false;
    bool stackDone = false;
    while (std::getline(lines, line)) {
        const size_t prefixEnd = line.find("== ");
        if (line.compare(0, 2, "==") != 0 || prefixEnd == std::string::npos) {
            inBlock = false; // a suppression template or other output
            continue;
        }
        const std::string body = line.substr(prefixEnd + 3);
        if (body.empty()) {
            inBlock = false;
            continue;
        }
        const bool frame =
            body.compare(0, 8, "   at 0x") == 0 || body.compare(0, 8, "   by 0x") == 0;
        if (!inBlock) {
            if (frame || body[0] == ' ')
                continue;
            errors.push_back(ValgrindError{line + "\n", {}});
            inBlock = true;
            stackDone = false;
            continue;
        }
        errors.back().text += line + "\n";
        if (frame && !stackDone) {
            errors.back().stack.push_back(body);
        } else if (!frame && !errors.back().stack.empty()) {
            stackDone = true; // "Address 0x... is inside a block" and its own stack
        }
    }
    std::vector<ValgrindError> withStacks;
    for (const ValgrindError& error : errors) {
        if (!error.stack.empty())
            withStacks.push_back(error);
    }
    return withStacks;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ValgrindTest : public ::testing::Test {
  protected:
    // The log goes with the run's directory, so a failure shows it first.
    void TearDown() override {
        if (HasFailure()) {
            if (log.empty() && !session.program.workDir.empty())
                log = ReadText(session.program.workDir + "/valgrind.log");
            std::printf("valgrind log:\n%s\n", log.c_str());
        }
        CloseSession(session);
    }

    Session session;
    std::string log;
};

TEST_F(ValgrindTest, ScriptedSessionHasNoErrorInOurCode) {
    const std::string opened = OpenSession(session, Kind::Native, 640, 480);
    ASSERT_EQ(opened, "");

    ASSERT_EQ(EnterDemo(session, kCubeOrtho), "");
    ASSERT_TRUE(TypeAndWaitChange(session, XK_Down)) << "a turn about the object's axis";
    ASSERT_TRUE(TypeAndWaitChange(session, XK_Left, true)) << "a turn about the universe's";

    Window old = session.window;
    Type(session, XK_F1);
    ASSERT_EQ(AwaitNewWindow(session, kDemoTitle, old), "") << "to full screen";
    ASSERT_TRUE(TypeAndWaitChange(session, XK_End)) << "a turn in full screen";
    old = session.window;
    Type(session, XK_F1);
    ASSERT_EQ(AwaitNewWindow(session, kDemoTitle, old), "") << "back to the window";

    Type(session, XK_Escape);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu, kSlowTimeout)) << "back on the menu";
    ASSERT_EQ(EnterDemo(session, kMenuCount - 1), "") << "the Instructions screen";
    ASSERT_TRUE(TypeAndWaitChange(session, XK_Next));
    Type(session, XK_Escape);
    ASSERT_TRUE(WaitForPicture(session, ShowsMenu, kSlowTimeout));
    Type(session, XK_Escape);

    ASSERT_TRUE(WaitExit(session.program, kSlowTimeout)) << "the program ended";
    log = ReadText(session.program.workDir + "/valgrind.log");
    ASSERT_NE(log.find("ERROR SUMMARY"), std::string::npos) << "valgrind ran to the end";
    const size_t summary = log.rfind("ERROR SUMMARY");
    std::printf("valgrind: %s\n", log.substr(summary, log.find('\n', summary) - summary).c_str());
    const std::vector<ValgrindError> errors = ReadErrors(log);
    for (const ValgrindError& error : errors) {
        EXPECT_FALSE(InOurCode(error)) << "an error in our code:\n" << error.text;
    }
    EXPECT_EQ(session.program.status, 0)
        << errors.size() << " errors that no suppression covers (their suppression templates "
        << "are in the log)";
}

} // namespace
} // namespace e2e
