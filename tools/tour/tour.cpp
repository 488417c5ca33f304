// The screenshot tour: starts the program on a private virtual display,
// walks every screen with scripted keys, saves a picture of each and prints
// where they are.
//
//   orvexa_tour [--wine] [output-folder]
//
// --wine runs orvexa.exe under Wine instead of the native program, so the
// two sets of pictures can be compared.
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/session/session.h"

namespace {

using namespace e2e;

struct Tour {
    Session session;
    std::string folder;
    std::vector<std::string> saved;
    std::string error;
};

void Save(Tour& tour, const std::string& name, const Image& image) {
    std::string path = tour.folder + "/" + name + ".png";
    if (SavePng(image, path)) {
        tour.saved.push_back(path);
    } else if (tour.error.empty()) {
        tour.error = "cannot write " + path;
    }
}

bool Step(Tour& tour, const std::string& error, const char* what) {
    if (error.empty())
        return true;
    tour.error = std::string(what) + ": " + error;
    return false;
}

bool BackToMenu(Tour& tour) {
    Type(tour.session, XK_Escape);
    return Step(tour, WaitForPicture(tour.session, ShowsMenu) ? "" : "the menu did not come back",
                "leaving a demo");
}

struct Press {
    unsigned long keysym;
    bool ctrl;
    int times;
};

bool PressAll(Tour& tour, const std::vector<Press>& presses) {
    for (const Press& press : presses) {
        for (int i = 0; i < press.times; ++i) {
            if (!TypeAndWaitChange(tour.session, press.keysym, press.ctrl)) {
                tour.error = "a turn changed nothing";
                return false;
            }
        }
    }
    return true;
}

// Five pitches and six yaws about the airplane's own axes, four rolls about
// the universe's.
const std::vector<Press> kAirplaneTurns = {
    {XK_Down, false, 5}, {XK_End, false, 6}, {XK_Right, true, 4}};

bool TurnAirplane(Tour& tour) {
    return PressAll(tour, kAirplaneTurns);
}

// One picture after each group of presses.
struct Shot {
    std::vector<Press> presses;
    const char* name;
};

// The native program's options, each in a run of its own: a demo entered,
// then a picture after each group of presses.
void WalkOptions(Tour& tour, Kind kind, const std::vector<std::string>& options, int row,
                 const std::vector<Shot>& shots) {
    if (kind != Kind::Native || !tour.error.empty())
        return;
    CloseSession(tour.session);
    tour.session = Session{};
    if (!Step(tour, OpenSession(tour.session, kind, 1024, 768, options), options[0].c_str()) ||
        !Step(tour, EnterDemo(tour.session, row), kMenuRows[row].name))
        return;
    for (const Shot& shot : shots) {
        if (!PressAll(tour, shot.presses))
            return;
        // The whole window: the picture and the panel under it.
        Save(tour, shot.name, WindowPicture(tour.session));
    }
}

void WalkOptions(Tour& tour, Kind kind) {
    // --frame: the turned airplane with the readout under it; the cube after
    // Right, Up, Left, Down, about 0.35 degrees about -z since entry.
    WalkOptions(tour, kind, {"--frame"}, 3, {{kAirplaneTurns, "14-airplane-frame-readout"}});
    WalkOptions(
        tour, kind, {"--frame"}, 5,
        {{{{XK_Right, false, 1}, {XK_Up, false, 1}, {XK_Left, false, 1}, {XK_Down, false, 1}},
          "15-cube-frame-commutator"}});
    // --challenge: target 1's ghost over the cube, then matched by ten Ups
    // and ten Rights; and with the readout too.
    WalkOptions(tour, kind, {"--challenge"}, 2,
                {{{}, "16-cube-challenge-target-1"},
                 {{{XK_Up, false, 10}, {XK_Right, false, 10}}, "17-cube-challenge-matched"}});
    WalkOptions(tour, kind, {"--challenge", "--frame"}, 2,
                {{{{XK_Up, false, 10}, {XK_Right, false, 6}}, "18-cube-challenge-frame"}});
    // --axes: the cube's own axes after ten Ups, the universe's in the
    // corner; the turned airplane's over its many face colours.
    WalkOptions(tour, kind, {"--axes"}, 2, {{{{XK_Up, false, 10}}, "19-cube-axes-ten-ups"}});
    WalkOptions(tour, kind, {"--axes"}, 6, {{kAirplaneTurns, "20-airplane-axes-ortho"}});
    // --challenge: targets 1 and 2 skipped by N, each entry showing the
    // next; on target 3 five Ctrl+Downs leave the cube inside the ghost's
    // wire frame, 89.5 degrees off, its axes telling the two apart.
    const Press skipAndEnterAgain[] = {
        {XK_n, false, 1}, {XK_Escape, false, 1}, {XK_Return, false, 1}};
    std::vector<Press> toTargetThree;
    for (int i = 0; i < 2; ++i) {
        toTargetThree.insert(toTargetThree.end(), std::begin(skipAndEnterAgain),
                             std::end(skipAndEnterAgain));
    }
    toTargetThree.push_back({XK_Down, true, 5});
    WalkOptions(tour, kind, {"--challenge"}, 2, {{toTargetThree, "21-cube-challenge-target-3"}});
    // The dashed ghost over the cube's wire frame.
    WalkOptions(tour, kind, {"--challenge"}, 8, {{{}, "22-cube-wire-frame-challenge"}});
    // --lesson with --keys: the cube opened at U10 ^R5, the strip saying
    // so; then two presses taken back by Backspace and three Lefts made.
    WalkOptions(tour, kind, {"--lesson", "--keys=U10 ^R5"}, 2,
                {{{}, "23-cube-lesson-keys"},
                 {{{XK_BackSpace, false, 2}, {XK_Left, false, 3}}, "24-cube-lesson-undone"}});
    // More presses than the strip's line holds: the oldest cut at the left.
    WalkOptions(tour, kind,
                {"--axes", "--keys=R2 U2 L2 D2 R2 U2 L2 D2 R2 U2 L2 D2 R2 U2 L2 D2 R2 U2 L2 D2"}, 8,
                {{{{XK_End, true, 3}}, "25-cube-wire-frame-presses-cut"}});
}

void Walk(Tour& tour) {
    Session& session = tour.session;
    Save(tour, "00-menu", Picture(session));

    for (int index = 1; index < kMenuCount; ++index) {
        if (!Step(tour, EnterDemo(session, index), kMenuRows[index].name))
            return;
        char name[80];
        std::snprintf(name, sizeof name, "%02d-%s", index, kMenuRows[index].name);
        Save(tour, name, Picture(session));
        if (!BackToMenu(tour))
            return;
    }

    // The airplane turned about its own axes and the universe's.
    if (!Step(tour, EnterDemo(session, 3), "airplane") || !TurnAirplane(tour))
        return;
    Save(tour, "11-airplane-turned", Picture(session));
    if (!BackToMenu(tour))
        return;

    // This screen offers no 640x480 mode, so F1 asks its question.
    Window old = session.window;
    Type(session, XK_F1);
    if (!WaitWindowGone(session.screen, old, kTimeout)) {
        tour.error = "F1 left the window in place";
        return;
    }
    Window box = 0;
    std::string missing = AwaitBox(session, kTitle, box, old);
    if (!missing.empty()) {
        tour.error = "the full-screen question: " + missing;
        return;
    }
    Image question = GrabStable(session.screen, WindowRect(session.screen, box), 5.0);
    Save(tour, "12-fullscreen-question", question);
    Focus(session.screen, box);
    PressKey(session.screen, XK_Return); // Yes: go on in a 640x480 window
    session.window = WaitForWindow(session.screen, kTitle, kTimeout, box);
    if (!session.window) {
        tour.error = "no window came after the answer Yes";
        return;
    }
    session.focused = 0;
    if (!WaitForPicture(session, ShowsMenu)) {
        tour.error = "the 640x480 window shows no menu";
        return;
    }
    Save(tour, "13-menu-640x480-window", Picture(session));
    Type(session, XK_Escape);
    if (!WaitExit(session.program, kTimeout))
        tour.error = "Esc on the menu did not end the program";
}

} // namespace

int main(int argc, char** argv) {
    Kind kind = Kind::Native;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wine") == 0) {
            kind = Kind::Wine;
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: %s [--wine] [output-folder]\n", argv[0]);
            return 2;
        } else {
            folder = argv[i];
        }
    }
    if (folder.empty())
        folder = std::string("orvexa-tour-") + KindName(kind);

    Tour tour;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    tour.folder = std::filesystem::absolute(folder, error).string();
    tour.error = OpenSession(tour.session, kind, 1024, 768);
    if (tour.error.empty())
        Walk(tour);
    WalkOptions(tour, kind);
    CloseSession(tour.session);

    for (const std::string& path : tour.saved)
        std::printf("%s\n", path.c_str());
    if (!tour.error.empty()) {
        std::fprintf(stderr, "tour stopped: %s\n", tour.error.c_str());
        return 1;
    }
    std::printf("%zu screenshots of the %s program in %s\n", tour.saved.size(), KindName(kind),
                tour.folder.c_str());
    return 0;
}
