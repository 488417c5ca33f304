// Two hundred full-screen toggles in one run. Each closes the window with its
// device context, GL context and glyph lists and makes them all again, so
// anything a toggle fails to give back piles up: the process's memory, its
// open files, its X resources. After the first toggles have warmed the
// caches, none of these may grow; and the program must still answer keys.
//
// The screen is 640x480, the mode the toggle asks for, so every switch is
// granted and no question box comes up: the soak exercises the re-creation
// itself, and the question's path has its own tests.
#include <X11/keysym.h>
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/fixture.h"
// After the fixture: gtest before Xlib's macros, Xlib before XRes.
#include <X11/extensions/XRes.h>

namespace e2e {
namespace {

constexpr int kToggles = 200;
// The first toggles fill the driver's and the font library's caches and the
// heap's free lists; growth is measured from here on.
constexpr int kWarmToggles = 20;
// Memory is sampled after every second toggle, in the window, and the two
// halves of the run after the warm-up are compared by their highest sample.
// Under Wine the program's memory swings by up to 15 MB from one toggle to
// the next, always below the same ceiling; a leak lifts the ceiling.

// Allowed rise of that ceiling over the 90 toggles between the halves' ends.
// A toggle makes a GL context, a FreeType face and 96 glyph bitmaps; a face
// left open alone grows the native program by about 165 kB a toggle, 15 MB
// here, so 4 MB is far below any leak of a whole object and well above what
// the heaps do on their own (measured: 0 kB native, 0 kB under Wine).
constexpr long kRssMarginKb = 4 * 1024;
// Files and X resources are counted exactly, with room for one in flight;
// each type of X resource on its own (windows, pixmaps, GCs, colormaps,
// GLX contexts, fonts, whatever the server names).
constexpr int kFdMargin = 1;
constexpr long kXResourceMargin = 2;

struct Usage {
    long rssKb = -1;
    long anonKb = -1; // the heap and other private memory, without mapped files
    int fds = -1;
    int xClients = -1; // connections of the process to the display
    // What those connections hold, by the type's name.
    std::map<std::string, long> xResources;
};

long XResourceCount(const Usage& usage, const std::string& type) {
    const auto found = usage.xResources.find(type);
    return found != usage.xResources.end() ? found->second : 0;
}

std::string Describe(const Usage& u) {
    std::ostringstream out;
    out << "VmRSS " << u.rssKb << " kB, RssAnon " << u.anonKb << " kB, " << u.fds << " fds, "
        << u.xClients << " X clients holding";
    for (const auto& [type, count] : u.xResources)
        out << " " << type << " " << count;
    return out.str();
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long StatusKb(pid_t pid, const std::string& field) {
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

int CountFds(pid_t pid) {
    DIR* dir = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(dir);
    return count;
}

// The process that runs the program: the native one itself; under Wine the
// process of our group whose command line names orvexa.exe (the loader
// becomes it, but look rather than assume).
pid_t ProgramProcess(const Program& program) {
    if (program.kind == Kind::Native)
        return program.pid;
    DIR* proc = opendir("/proc");
    if (!proc)
        return -1;
    pid_t found = -1;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0 || getpgid(pid) != program.pid)
            continue;
        const std::string command = ReadText("/proc/" + std::to_string(pid) + "/cmdline");
        if (command.find("orvexa.exe") != std::string::npos) {
            found = pid;
            break;
        }
    }
    closedir(proc);
    return found;
}

// The process's own connections to the X server, told apart by the peer pid
// the server records, and what they hold.
void CountXResources(const Screen& screen, pid_t pid, Usage& usage) {
    XResClientIdSpec all = {None, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* ids = nullptr;
    if (XResQueryClientIds(screen.x, 1, &all, &count, &ids) != Success)
        return;
    usage.xClients = 0;
    for (long i = 0; i < count; ++i) {
        if (XResGetClientPid(&ids[i]) != pid)
            continue;
        ++usage.xClients;
        int types = 0;
        XResType* held = nullptr;
        // An id value starts with the client id it was asked for.
        const XID client = reinterpret_cast<const XResClientIdSpec*>(&ids[i])->client;
        if (XResQueryClientResources(screen.x, client, &types, &held)) {
            for (int t = 0; t < types; ++t) {
                char* name = XGetAtomName(screen.x, held[t].resource_type);
                usage.xResources[name ? name : "?"] += held[t].count;
                if (name)
                    XFree(name);
            }
            XFree(held);
        }
    }
    XResClientIdsDestroy(count, ids);
}

Usage Measure(const Session& session) {
    Usage usage;
    const pid_t pid = ProgramProcess(session.program);
    if (pid <= 0)
        return usage;
    usage.rssKb = StatusKb(pid, "VmRSS");
    usage.anonKb = StatusKb(pid, "RssAnon");
    usage.fds = CountFds(pid);
    CountXResources(session.screen, pid, usage);
    return usage;
}

using SoakTest = SessionTest<Kind>;

long HighestRss(const std::vector<Usage>& samples) {
    long highest = 0;
    for (const Usage& usage : samples)
        highest = std::max(highest, usage.rssKb);
    return highest;
}

TEST_P(SoakTest, TwoHundredTogglesLeaveMemoryFilesAndXResourcesFlat) {
    ASSERT_NO_FATAL_FAILURE(Open(640, 480));
    constexpr int kHalfway = (kWarmToggles + kToggles) / 2;
    std::vector<Usage> firstHalf;
    std::vector<Usage> secondHalf;
    for (int toggle = 1; toggle <= kToggles; ++toggle) {
        const Window old = session.window;
        Type(session, XK_F1);
        ASSERT_EQ(AwaitNewWindow(session, kTitle, old), "") << "toggle " << toggle;
        ASSERT_TRUE(WaitForPicture(session, ShowsMenu)) << "the menu after toggle " << toggle;
        // Even toggles are back in the window, so samples compare like with like.
        if (toggle < kWarmToggles || toggle % 2 != 0)
            continue;
        const Usage usage = Measure(session);
        ASSERT_GT(usage.rssKb, 0) << "the program's process was not found";
        if (toggle % 20 == 0)
            std::printf("after toggle %3d: %s\n", toggle, Describe(usage).c_str());
        (toggle <= kHalfway ? firstHalf : secondHalf).push_back(usage);
    }
    const Usage& warm = firstHalf.front();
    const Usage& last = secondHalf.back();
    const long rise = HighestRss(secondHalf) - HighestRss(firstHalf);
    std::printf("highest VmRSS, toggles %d-%d: %ld kB, toggles %d-%d: %ld kB (%+ld kB)\n",
                kWarmToggles, kHalfway, HighestRss(firstHalf), kHalfway + 2, kToggles,
                HighestRss(secondHalf), rise);
    EXPECT_LE(rise, kRssMarginKb);
    EXPECT_LE(last.fds - warm.fds, kFdMargin);
    EXPECT_LE(last.xClients, warm.xClients);
    for (const auto& [type, count] : last.xResources)
        EXPECT_LE(count - XResourceCount(warm, type), kXResourceMargin) << type;

    // Still the same program underneath: the highlight moves, Esc ends it.
    ASSERT_EQ(HighlightedRow(Picture(session)), 0);
    Type(session, XK_Down);
    EXPECT_TRUE(WaitForPicture(session, [](const Image& i) { return HighlightedRow(i) == 1; }))
        << "Down moves the highlight after the toggles";
    Type(session, XK_Escape);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, SoakTest, ::testing::Values(Kind::Native, Kind::Wine),
                         KindParamName);

} // namespace
} // namespace e2e
