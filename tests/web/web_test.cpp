// The web page in headless Chromium, checked against the same expected
// pictures as the desktop programs: the menu and its wrap-around, every
// demo, the turns with and without Ctrl, the Instructions screen, the full
// screen toggle (granted, and refused with both answers to the question),
// Esc ending the program and the page saying so; ?frame's readout and
// ?challenge's ghost.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/e2e/views.h"
#include "tests/web/browser.h"

namespace e2e {
namespace {

const char kQuestion[] = "The Requested Fullscreen Mode Is Not Supported By\n"
                         "Your Video Card. Use Windowed Mode Instead?";

bool PageBuilt() {
    return std::ifstream(PageFolder() + "/orvexa.wasm").good();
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
        std::string error = OpenPage(browser, refuseFullscreen, query);
        ASSERT_EQ(error, "");
        ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu)) << "the menu is shown";
    }

    void TearDown() override {
        if (HasFailure() && browser.pid > 0) {
            Image image = CanvasPicture(browser);
            const std::string path = FailurePicturePath();
            if (image.width > 0 && SavePng(image, path))
                std::printf("canvas at failure: %s\n", path.c_str());
            Answer lines = Command(browser, "{\"do\":\"console\"}");
            if (!lines["lines"].empty())
                std::printf("page console:\n%s\n", lines["lines"].c_str());
        }
        ClosePage(browser);
    }

    void Type(unsigned long keysym, bool ctrl = false) {
        ASSERT_EQ(TypeKey(browser, keysym, ctrl), "");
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
    }

    Browser browser;
    bool refuseFullscreen = false;
    std::string query; // after the page's address
};

TEST_F(WebTest, MenuStartsOnExitAndTheArrowsWrapAround) {
    EXPECT_EQ(PageState(browser)["title"], kTitle);
    EXPECT_EQ(HighlightedRow(CanvasPicture(browser)), 0);
    const struct {
        unsigned long key;
        int row;
    } steps[] = {{XK_Up, 10}, {XK_Down, 0}, {XK_Down, 1}, {XK_Down, 2}, {XK_Up, 1}};
    for (const auto& step : steps) {
        ASSERT_NO_FATAL_FAILURE(Type(step.key));
        EXPECT_TRUE(WaitForCanvas(
            browser, [&](const Image& image) { return HighlightedRow(image) == step.row; }))
            << "row " << step.row << " highlighted";
    }
    // Ctrl changes nothing on the menu.
    ASSERT_NO_FATAL_FAILURE(Type(XK_Up, true));
    EXPECT_TRUE(
        WaitForCanvas(browser, [](const Image& image) { return HighlightedRow(image) == 0; }));
}

TEST_F(WebTest, EscOnTheMenuEndsAndThePageOffersToStartAgain) {
    ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
    ASSERT_NO_FATAL_FAILURE(ExpectEnded());
    ASSERT_EQ(Command(browser, "{\"do\":\"click\",\"selector\":\"#start-again\"}")["ok"], "true");
    EXPECT_TRUE(WaitForCanvas(browser, [](const Image& image) {
        return ShowsMenu(image) && HighlightedRow(image) == 0;
    })) << "started again on the menu";
}

TEST_F(WebTest, EnterOnExitEnds) {
    ASSERT_NO_FATAL_FAILURE(Type(XK_Return));
    ASSERT_NO_FATAL_FAILURE(ExpectEnded());
}

class WebDemoTest : public WebTest, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(WebDemoTest, ShowsTheObjectAtTheResetOrientation) {
    const DemoCase& demo = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterDemo(demo.index));
    EXPECT_EQ(Shows(demo.checks), "");
    ASSERT_NO_FATAL_FAILURE(Type(demo.leaveKey));
    ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu)) << "back to the menu";
    EXPECT_EQ(HighlightedRow(CanvasPicture(browser)), demo.index);
    ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
    ASSERT_NO_FATAL_FAILURE(ExpectEnded());
}

INSTANTIATE_TEST_SUITE_P(Page, WebDemoTest, ::testing::ValuesIn(DemoCases()),
                         [](const ::testing::TestParamInfo<DemoCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(WebTest, InstructionsShowTheAxesAndTheKeys) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(10));
    EXPECT_EQ(Shows(InstructionsAxes()), "");
    for (const std::string& fault : InstructionTextFaults(CanvasPicture(browser)))
        ADD_FAILURE() << fault;
}

class WebRotationTest : public WebTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(WebRotationTest, TurnsTheWayTheKeySaysAndResetsOnReentry) {
    const RotationCase& rotation = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Page, WebRotationTest, ::testing::ValuesIn(kRotations),
                         [](const ::testing::TestParamInfo<RotationCase>& param) {
                             return std::string(param.param.name);
                         });

// Without ?frame no demo shows the frame readout.
TEST_F(WebTest, WithoutFrameTheTurnedCubeHasNoReadout) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
    ASSERT_EQ(Shows(CubeTurned(Turn::Top)), "");
    EXPECT_EQ(CountReadoutPixels(CanvasPicture(browser)), 0);
}

// The page's ?frame, as the native --frame: the readout's rows under the
// cube, the cube itself as without it, and nothing on the menu.
class WebFrameTest : public WebTest {
  protected:
    WebFrameTest() { query = "?frame"; }
};

TEST_F(WebFrameTest, TheCubeShowsTheReadoutUnderItAndTheMenuNone) {
    EXPECT_EQ(CountReadoutPixels(CanvasPicture(browser)), 0) << "the menu has no readout";
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    std::string unlit;
    auto readoutShown = [&](const Image& image) {
        unlit = ReadoutRowsLit(image);
        return unlit.empty();
    };
    EXPECT_TRUE(WaitForCanvas(browser, readoutShown)) << unlit;
    EXPECT_EQ(Shows(CubeUnturned()), "");
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
    EXPECT_EQ(Shows(CubeTurned(Turn::Top)), "") << "the same cube as without the readout";
    EXPECT_TRUE(WaitForCanvas(browser, readoutShown)) << unlit;
    ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
    ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu));
    EXPECT_EQ(CountReadoutPixels(CanvasPicture(browser)), 0) << "back on the menu";
}

// The page's ?challenge, as the native --challenge: target 1's ghost over
// the Cube's perspective screen, light blue, light green once ten Ups and
// ten Rights have brought the cube onto it; without it, no ghost.
class WebChallengeTest : public WebTest {
  protected:
    WebChallengeTest() { query = "?challenge"; }
};

TEST_F(WebChallengeTest, TheGhostOfTargetOneTurnsGreenWhenTheCubeReachesIt) {
    EXPECT_EQ(CountPixels(CanvasPicture(browser), kGhostBlue), 0) << "the menu has no ghost";
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubePerspective));
    EXPECT_EQ(Shows(CubeGhostAtTargetOne(kGhostBlue)), "");
    const Ink line = TextInk(CanvasPicture(browser), 0, kChallengeRow, kReadoutOrange);
    EXPECT_TRUE(line.lit > 20 && line.matching == line.lit) << Describe(line);
    for (int i = 0; i < 10; ++i)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Up));
    for (int i = 0; i < 10; ++i)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Right));
    EXPECT_EQ(Shows(CubeGhostAtTargetOne(kGhostGreen)), "");
    const Image matched = CanvasPicture(browser);
    EXPECT_EQ(CountPixels(matched, kGhostBlue), 0) << "no light blue left";
    EXPECT_GT(CountPixels(matched, kGhostGreen), 400);
}

TEST_F(WebTest, WithoutChallengeTheCubeHasNoGhost) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubePerspective));
    const Image image = CanvasPicture(browser);
    EXPECT_EQ(CountPixels(image, kGhostBlue), 0);
    EXPECT_EQ(CountReadoutPixels(image), 0);
}

// F1 typed by a person: the browser grants full screen, and the canvas is
// the 640 x 480 mode; F1 again gives the 600 x 400 window back.
TEST_F(WebTest, GrantedFullScreenIs640By480AndF1ComesBack) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
    ASSERT_EQ(Shows(CubeTurned(Turn::Top)), "");
    ASSERT_NO_FATAL_FAILURE(Type(XK_F1));
    ASSERT_TRUE(WaitForState(browser, [](const Answer& state) {
        return state.at("fullscreen") == "stage" && state.at("canvas.width") == "640";
    })) << "full screen";
    Answer state = PageState(browser);
    EXPECT_EQ(state["canvas.height"], "480");
    EXPECT_EQ(state["title"], kDemoTitle);
    EXPECT_EQ(state["dialog"], "") << "no question";
    ASSERT_NO_FATAL_FAILURE(Type(XK_F1));
    ASSERT_TRUE(WaitForState(browser, [](const Answer& s) {
        return s.at("fullscreen").empty() && s.at("canvas.width") == "600";
    })) << "back in the window";
    EXPECT_EQ(PageState(browser)["canvas.height"], "400");
    EXPECT_EQ(Shows(CubeTurned(Turn::Top)), "") << "the orientation survived both toggles";
}

// A browser that refuses the page full screen: the program asks its own
// question, in a dialog on the page.
class WebRefusedTest : public WebTest {
  protected:
    WebRefusedTest() { refuseFullscreen = true; }
};

void ExpectQuestion(const Answer& state) {
    EXPECT_EQ(state.at("dialog.caption"), kTitle);
    EXPECT_EQ(state.at("dialog.text"), kQuestion);
    EXPECT_EQ(state.at("dialog.buttons"), "Yes|No");
    EXPECT_NE(state.at("dialog.icon").find("warning"), std::string::npos);
    EXPECT_EQ(state.at("dialog.focused"), "0") << "Yes is the default";
}

bool Asking(const Answer& state) {
    return state.count("dialog.caption") != 0;
}

TEST_F(WebRefusedTest, RefusedFullScreenAsksAndYesGivesA640By480Window) {
    ASSERT_NO_FATAL_FAILURE(Type(XK_F1));
    ASSERT_TRUE(WaitForState(browser, Asking)) << "the question";
    ASSERT_NO_FATAL_FAILURE(ExpectQuestion(PageState(browser)));
    // Tab goes round the buttons; the program meanwhile sees none of the keys.
    ASSERT_NO_FATAL_FAILURE(Type(XK_Tab));
    EXPECT_EQ(PageState(browser)["dialog.focused"], "1");
    ASSERT_NO_FATAL_FAILURE(Type(XK_Tab));
    EXPECT_EQ(PageState(browser)["dialog.focused"], "0");
    ASSERT_NO_FATAL_FAILURE(Type(XK_Return));
    ASSERT_TRUE(WaitForState(browser, [](const Answer& s) {
        return !Asking(s) && s.at("canvas.width") == "640";
    })) << "a window in place of full screen";
    Answer state = PageState(browser);
    EXPECT_EQ(state["canvas.height"], "480");
    EXPECT_EQ(state["fullscreen"], "");
    ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu));
    EXPECT_EQ(HighlightedRow(CanvasPicture(browser)), 0);
    // Still not full screen, so F1 asks again.
    ASSERT_NO_FATAL_FAILURE(Type(XK_F1));
    ASSERT_TRUE(WaitForState(browser, Asking)) << "asked again";
}

TEST_F(WebRefusedTest, RefusedFullScreenAnsweredNoClosesTheProgram) {
    ASSERT_NO_FATAL_FAILURE(Type(XK_F1));
    ASSERT_TRUE(WaitForState(browser, Asking)) << "the question";
    ASSERT_NO_FATAL_FAILURE(Type(XK_Escape)); // No, as Escape answers it
    ASSERT_TRUE(WaitForState(browser, [](const Answer& s) {
        return Asking(s) && s.at("dialog.caption") == "ERROR";
    })) << "the closing box";
    Answer state = PageState(browser);
    EXPECT_EQ(state["dialog.text"], "Program Will Now Close.");
    EXPECT_EQ(state["dialog.buttons"], "OK");
    EXPECT_NE(state["dialog.icon"].find("error"), std::string::npos);
    EXPECT_EQ(state["ended"], "") << "not before the box is answered";
    // A click answers too.
    ASSERT_EQ(Command(browser, "{\"do\":\"click\",\"selector\":\".orvexa-dialog button\"}")["ok"],
              "true");
    ASSERT_NO_FATAL_FAILURE(ExpectEnded());
}

TEST_F(WebRefusedTest, RefusedFullScreenNoByTabAndEnter) {
    ASSERT_NO_FATAL_FAILURE(Type(XK_F1));
    ASSERT_TRUE(WaitForState(browser, Asking));
    ASSERT_NO_FATAL_FAILURE(Type(XK_Tab));
    ASSERT_NO_FATAL_FAILURE(Type(XK_Return));
    ASSERT_TRUE(WaitForState(
        browser, [](const Answer& s) { return Asking(s) && s.at("dialog.caption") == "ERROR"; }));
    ASSERT_NO_FATAL_FAILURE(Type(XK_Return));
    ASSERT_NO_FATAL_FAILURE(ExpectEnded());
}

} // namespace
} // namespace e2e
