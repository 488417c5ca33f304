// A long random session driven through WinMain and the message queue of
// compat's own Windows calls (the null side, under the recording layer):
// key-downs of every code and beyond, Ctrl held at random, minimising and
// restoring, and full-screen toggles whose re-open fails now and then. When the
// program ends it is started again from a fresh state, as a user's next run
// would be. Whatever happens, it must keep its selection in range, never let
// the frame grow, and leave nothing behind when it ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "tests/fakes/recording_windows.h"
#include "tests/unit/app_state.h"

namespace {

constexpr std::uint32_t Seed = 0x0A7E5EED;

// A million in an optimised build (about 7 s). Unoptimised the doubles make the
// same storm seven times slower, and twenty under the sanitizers, so those
// builds run a shorter one (about 30 s under ASan) that still spans hundreds
// of runs.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORM_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define STORM_UNDER_ASAN 1
#endif
#if defined(__OPTIMIZE__) && !defined(STORM_UNDER_ASAN)
constexpr long TotalKeyDowns = 1000000;
#else
constexpr long TotalKeyDowns = 150000;
#endif

// The null side ends a loop after its limit of empty looks; a run this long
// is closed first.
constexpr int LookBudget = compat::null::EmptyLookLimit - 1000;
// Rounding may lengthen an axis by a few units in the last place, no more.
constexpr double LongestAxis = 1.0 + 1e-6;

const std::uint32_t RotationKeyCodes[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_NEXT, VK_END};

// One step of the open that the layer can fail; `nth` counts from the toggle's
// close, which makes one wglMakeCurrent call before the open makes its own.
struct OpenStep {
    const char* name;
    int nth;
};
const OpenStep ToggleSteps[] = {
    {"RegisterClassA", 1},    {"ChangeDisplaySettingsA", 1},
    {"CreateWindowExA", 1},   {"GetDC", 1},
    {"ChoosePixelFormat", 1}, {"SetPixelFormat", 1},
    {"wglCreateContext", 1},  {"wglMakeCurrent", 2},
};

struct Storm {
    std::mt19937 random{Seed};
    long keyDowns = 0;
    long runs = 0;
    long frames = 0;
    long demoFrames = 0;
    long reopens = 0;
    long failuresArmed = 0;
    long minimisations = 0;
    bool closing = false; // WM_CLOSE posted in this run
    bool broken = false;  // an invariant failed: stop at the first
    HWND lastWindow = nullptr;
};

Storm storm;

// Raw engine output only: the standard distributions differ between
// libraries, and the seed must replay the same storm everywhere.
std::uint32_t Below(std::uint32_t n) {
    return static_cast<std::uint32_t>(storm.random() % n);
}
bool Chance(std::uint32_t perTenThousand) {
    return Below(10000) < perTenThousand;
}

std::string Where() {
    return "seed " + std::to_string(Seed) + ", run " + std::to_string(storm.runs) + ", after " +
           std::to_string(storm.keyDowns) + " key-downs";
}

// Only the first failure is told: what follows it is its consequence.
void Break(const std::string& what) {
    if (storm.broken) {
        return;
    }
    ADD_FAILURE() << what << " (" << Where() << ")";
    storm.broken = true;
}

double Length(const Vec3f& v) {
    return std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z);
}

void CheckState() {
    if (selection < 0 || selection >= MenuRowCount) {
        Break("selection " + std::to_string(selection) + " out of range");
    }
    const Vec3f* axes[] = {&UnitVectorFrame.xAxis, &UnitVectorFrame.yAxis, &UnitVectorFrame.zAxis};
    for (const Vec3f* axis : axes) {
        const double length = Length(*axis);
        if (!(length <= LongestAxis)) { // NaN fails too
            Break("an axis of the frame has length " + std::to_string(length));
        }
    }
}

// A key a user may press on the screen that is up, with now and then any code
// at all: every virtual-key code, and values no keyboard sends.
std::uint32_t PickKey() {
    const std::uint32_t roll = Below(1000);
    if (roll < 100) {
        return static_cast<std::uint32_t>(storm.random()); // anything up to 0xFFFFFFFF
    }
    if (roll < 450) {
        return Below(256);
    }
    if (menuActive != 0) {
        // On the menu: move, choose, now and then leave or toggle.
        const std::uint32_t menuRoll = Below(100);
        if (menuRoll < 70) {
            return menuRoll % 2 == 0 ? VK_UP : VK_DOWN;
        }
        if (menuRoll < 95) {
            return VK_RETURN;
        }
        return menuRoll < 97 ? VK_ESCAPE : VK_F1;
    }
    // On a demo: turn, and seldom leave or toggle.
    const std::uint32_t demoRoll = Below(1000);
    if (demoRoll < 985) {
        return RotationKeyCodes[demoRoll % 6];
    }
    if (demoRoll < 990) {
        return demoRoll % 2 == 0 ? VK_RETURN : VK_ESCAPE;
    }
    return VK_F1;
}

// A message to the program's window as it is now.
void PostToProgram(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    compat::null::Post(DisplayWindow.hWnd, message, wParam, lParam);
}

void PostKeyDown() {
    compat::null::HoldKey(VK_CONTROL, Chance(5000));
    compat::null::ToggleKey(VK_CONTROL, Chance(5000));
    PostToProgram(WM_KEYDOWN, PickKey(), 1);
    ++storm.keyDowns;
}

// The next frame takes an F1: now and then make its re-open fail at one step.
void MaybeFailTheReopen() {
    if (!active || KeyLatch.keyPending == 0 || KeyLatch.keyCode != VK_F1 || !Chance(2500)) {
        return;
    }
    const OpenStep& step = ToggleSteps[Below(sizeof ToggleSteps / sizeof ToggleSteps[0])];
    const bool modeRequest = std::string(step.name) == "ChangeDisplaySettingsA";
    if (modeRequest && DisplayWindow.fullscreen) {
        return; // going back to a window asks for no mode, only restores one
    }
    if (modeRequest) {
        compat::null::AnswerNextBox(Chance(5000) ? IDYES : IDNO);
    }
    FailCall(step.name, step.nth);
    ++storm.failuresArmed;
}

// Once per empty look: one frame follows while the window is not minimised.
void OnQueueDry(int looks) {
    ClearCallLog();
    FakeGlState& gl = FakeGl();
    gl.rasterPositions.clear();
    gl.calledLists.clear();
    gl.glyphs.clear();
    gl.primitives.clear();
    if (storm.broken) {
        if (!storm.closing) {
            PostToProgram(WM_CLOSE);
            storm.closing = true;
        }
        return;
    }
    CheckState();
    if (DisplayWindow.hWnd != storm.lastWindow) {
        storm.lastWindow = DisplayWindow.hWnd;
        ++storm.reopens;
    }
    if (active) {
        ++storm.frames;
        storm.demoFrames += menuActive == 0 ? 1 : 0;
    }
    MaybeFailTheReopen();
    if (storm.closing) {
        return;
    }
    if (storm.keyDowns >= TotalKeyDowns || looks >= LookBudget || Chance(1)) {
        PostToProgram(WM_CLOSE);
        storm.closing = true;
        return;
    }

    const std::uint32_t roll = Below(1000);
    if (!active) {
        if (roll < 300) {
            compat::null::Restore(DisplayWindow.hWnd);
        } else {
            PostKeyDown(); // latched, taken after the restore
        }
    } else if (roll < 10) {
        compat::null::Minimize(DisplayWindow.hWnd);
        ++storm.minimisations;
    } else if (roll < 13) {
        // Messages that must change nothing: key-ups, characters, system keys
        // and the screen saver's requests.
        const WPARAM code = Below(256);
        const UINT others[] = {WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP};
        PostToProgram(others[Below(4)], code);
        PostToProgram(WM_SYSCOMMAND, Chance(5000) ? SC_SCREENSAVE : SC_MONITORPOWER);
    } else if (roll < 60) {
        // Several key-downs before one frame: only the last counts.
        PostKeyDown();
        PostKeyDown();
        if (roll < 30) {
            PostKeyDown();
        }
    } else {
        PostKeyDown();
    }
}

// What a finished run must have given back.
void CheckRunEnd(int status) {
    if (status != 0) {
        Break("exit status " + std::to_string(status));
    }
    if (compat::null::LiveObjectCount() != 0) {
        Break(std::to_string(compat::null::LiveObjectCount()) +
              " windows, DCs or contexts left alive");
    }
    if (compat::null::ClassCount() != 0) {
        Break("the window class is still registered");
    }
    if (!FakeGl().lists.empty()) {
        Break(std::to_string(FakeGl().lists.size()) + " display lists left behind");
    }
    if (compat::null::LiveFontCount() != 0) {
        Break(std::to_string(compat::null::LiveFontCount()) + " fonts left behind");
    }
    if (compat::null::DisplayModeSwitched()) {
        Break("the display mode was not restored");
    }
    if (compat::null::CurrentContext() != nullptr) {
        Break("a rendering context is still current");
    }
    if (FakeGl().errors != 0 || !FakeGl().attribStack.empty()) {
        Break("GL used out of order");
    }
}

// A failure at start-up, now and then: the run ends before its loop.
void MaybeFailTheStart() {
    if (!Chance(200)) {
        return;
    }
    const OpenStep& step = ToggleSteps[Below(sizeof ToggleSteps / sizeof ToggleSteps[0])];
    if (std::string(step.name) != "ChangeDisplaySettingsA") { // a window asks for no mode
        FailCall(step.name, 1);                               // no close comes before
        ++storm.failuresArmed;
    }
}

TEST(KeyStormTest, RandomKeyDownsKeepEveryInvariant) {
    std::printf("key storm: seed %u, %ld key-downs\n", Seed, TotalKeyDowns);
    const auto start = std::chrono::steady_clock::now();
    while (storm.keyDowns < TotalKeyDowns && !storm.broken) {
        ResetAppState();
        storm.closing = false;
        storm.lastWindow = nullptr;
        compat::null::OnQueueEmpty(OnQueueDry);
        MaybeFailTheStart();
        ++storm.runs;
        const int status = WinMain(nullptr, nullptr, nullptr, 0);
        CheckState();
        CheckRunEnd(status);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("key storm: %ld key-downs in %ld runs, %ld frames (%ld on demo screens), "
                "%ld windows opened, %ld re-open failures armed, %ld minimisations, %.1f s\n",
                storm.keyDowns, storm.runs, storm.frames, storm.demoFrames, storm.reopens,
                storm.failuresArmed, storm.minimisations, seconds);
    ResetAppState();
}

} // namespace
