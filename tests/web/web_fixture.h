// The browser tests' fixture: the page opened in headless Chromium, the
// menu waited for, keys typed (or tapped on the page's buttons) as a person
// gives them, the canvas's picture checked; on a failure the last picture
// and the page's console are kept.
#pragma once

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/e2e/fixture.h"
#include "tests/e2e/views.h"
#include "tests/web/browser.h"

namespace e2e {

// The page's button for a key, as a selector; the keys are named by the
// KeyboardEvent.code a keyboard gives for them.
inline std::string KeyButton(unsigned long keysym) {
    const struct {
        unsigned long keysym;
        const char* code;
    } buttons[] = {
        {XK_Up, "ArrowUp"},
        {XK_Down, "ArrowDown"},
        {XK_Left, "ArrowLeft"},
        {XK_Right, "ArrowRight"},
        {XK_End, "End"},
        {XK_Next, "PageDown"},
        {XK_Control_L, "ControlLeft"},
        {XK_Return, "Enter"},
        {XK_Escape, "Escape"},
        {XK_F1, "F1"},
    };
    for (const auto& button : buttons) {
        if (button.keysym == keysym)
            return std::string("#keys [data-code=") + button.code + "]";
    }
    return "#keys [data-code=none]";
}

inline bool PageBuilt() {
    return std::ifstream(PageFolder() + "/orvexa.js").good();
}

class WebTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test command builds the page and asks for these; a plain
        // ctest run without the web build skips them.
        if (!PageBuilt()) {
            if (std::getenv("ORVEXA_WEB_TESTS") != nullptr)
                FAIL() << "no page at " << PageFolder() << ": cmake --build --preset web";
            GTEST_SKIP() << "no page at " << PageFolder() << " (cmake --build --preset web)";
        }
        std::string error = OpenPage(browser, opening);
        ASSERT_EQ(error, "");
        if (!opening.started)
            return;
        ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu)) << "the menu is shown";
    }

    void TearDown() override {
        if (browser.pid > 0) {
            Answer lines = Command(browser, "{\"do\":\"console\"}");
            // The page's GL refuses, and says so, whatever the program
            // should never ask of it.
            EXPECT_EQ(lines["lines"].find("gl11: "), std::string::npos) << "a GL call refused";
            if (HasFailure()) {
                Image image = CanvasPicture(browser);
                const std::string path = FailurePicturePath();
                if (image.width > 0 && SavePng(image, path))
                    std::printf("canvas at failure: %s\n", path.c_str());
                if (!lines["lines"].empty())
                    std::printf("page console:\n%s\n", lines["lines"].c_str());
            }
        }
        ClosePage(browser);
    }

    // A key as a person gives it: typed, or with `byTaps` tapped on the
    // page's buttons (Ctrl's first where it is asked for).
    void Type(unsigned long keysym, bool ctrl = false) {
        if (!byTaps) {
            ASSERT_EQ(TypeKey(browser, keysym, ctrl), "");
            return;
        }
        if (ctrl) {
            ASSERT_EQ(Touch(browser, KeyButton(XK_Control_L)), "");
        }
        ASSERT_EQ(Touch(browser, KeyButton(keysym)), "");
    }

    // A key typed with another held: "ControlRight", "ShiftLeft".
    void TypeHeld(unsigned long keysym, const char* held) {
        ASSERT_EQ(TypeKey(browser, keysym, false, held), "");
    }

    // Moves the highlight from EXIT to the row and opens it.
    void EnterDemo(int index) {
        for (int i = 0; i < index; ++i)
            ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
        ASSERT_TRUE(WaitForCanvas(
            browser, [&](const Image& image) { return HighlightedRow(image) == index; }))
            << "row " << index << " highlighted";
        ASSERT_NO_FATAL_FAILURE(Type(XK_Return));
        ASSERT_TRUE(WaitForCanvas(browser, [](const Image& image) { return !ShowsMenu(image); }))
            << "the demo replaced the menu";
    }

    // A turn of the orthographic cube, kTurnSteps steps: the picture it
    // gives, and the reset on entering again.
    void CheckRotation(const RotationCase& rotation) {
        ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
        ASSERT_EQ(Shows(CubeUnturned()), "") << "before any key";
        for (int step = 0; step < kTurnSteps; ++step)
            ASSERT_NO_FATAL_FAILURE(Type(rotation.key, rotation.ctrl));
        EXPECT_EQ(Shows(CubeTurned(rotation.shows)), "") << "after " << kTurnSteps << " steps";
        ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
        ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu));
        ASSERT_NO_FATAL_FAILURE(Type(XK_Up)); // the highlight is on the cube's row still
        ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
        ASSERT_NO_FATAL_FAILURE(Type(XK_Return));
        ASSERT_TRUE(WaitForCanvas(browser, [](const Image& image) { return !ShowsMenu(image); }));
        EXPECT_EQ(Shows(CubeUnturned()), "") << "entered again";
    }

    std::string Shows(const std::vector<PictureCheck>& checks) {
        std::string mismatch;
        WaitForCanvas(browser, [&](const Image& image) {
            mismatch = FirstMismatch(image, checks.data(), checks.size());
            return mismatch.empty();
        });
        return mismatch;
    }

    void ExpectEnded() {
        ASSERT_TRUE(WaitForState(browser, [](const Answer& state) {
            return state.at("ended") == "0";
        })) << "the program ended with status 0";
        Answer state = PageState(browser);
        EXPECT_NE(state["notice"].find("The program has ended"), std::string::npos)
            << state["notice"];
        EXPECT_EQ(state["canvases"], "0") << "its window is gone";
        EXPECT_EQ(
            Command(browser,
                    "{\"do\":\"eval\",\"script\":\"!!document.getElementById('start-again')\"}")
                ["value"],
            "true")
            << "a way to start again";
        // The program's picture and buttons go with it: nothing else to press.
        EXPECT_EQ(Command(browser, "{\"do\":\"eval\",\"script\":\"[...document.querySelectorAll("
                                   "'button')].filter((b) => b.offsetParent !== null).map((b) => "
                                   "b.textContent).join('|')\"}")["value"],
                  "Start again")
            << "the only button shown";
    }

    // What is wrong with full screen as the page shows it: the screen (the
    // picture with the buttons) full screen, the whole canvas and every
    // button in view, the buttons under the picture. Empty when all is well.
    std::string FullScreenFaults() {
        return Command(
            browser, "{\"do\":\"eval\",\"script\":\"(() => { const faults = []; "
                     "const full = document.fullscreenElement; "
                     "if (!full || full.id != 'screen') return 'not the screen full screen'; "
                     "const inView = (r) => r.left >= 0 && r.top >= 0 && r.right <= innerWidth && "
                     "r.bottom <= innerHeight && r.width > 0 && r.height > 0; "
                     "const canvas = full.querySelector('#stage canvas'); "
                     "const c = canvas.getBoundingClientRect(); "
                     "if (!inView(c)) faults.push('canvas ' + JSON.stringify(c)); "
                     "const buttons = [...document.querySelectorAll('#keys button')]; "
                     "if (buttons.length != 10) faults.push(buttons.length + ' buttons'); "
                     "buttons.forEach((b) => { const r = b.getBoundingClientRect(); "
                     "if (!full.contains(b) || !inView(r) || r.top < c.bottom) "
                     "faults.push(b.textContent + ' ' + JSON.stringify(r)); }); "
                     "return faults.join('; '); })()\"}")["value"];
    }

    Browser browser;
    Opening opening;
    bool byTaps = false;
};

} // namespace e2e
