// The web page in headless Chromium, checked against the same expected
// pictures as the desktop programs: the menu and its wrap-around, every
// demo, the turns with and without Ctrl, the Instructions screen, the full
// screen toggle (granted, and refused with both answers to the question and
// its keys as on Windows),
// Esc ending the program and the page saying so; ?frame's readout and
// ?challenge's ghost; the page opened from disk, and from the zip; the page's
// words where it cannot start.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/e2e/glyph_shapes.h"
#include "tests/web/web_fixture.h"

namespace e2e {
namespace {

const char kQuestion[] = "The Requested Fullscreen Mode Is Not Supported By\n"
                         "Your Video Card. Use Windowed Mode Instead?";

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

// The menu's first lines, glyph by glyph, against the desktop's shapes.
TEST_F(WebTest, TheMenuTextHasTheFontsShapes) {
    const Image image = CanvasPicture(browser);
    for (const ShapedLine& line : kMenuShapedLines) {
        for (const std::string& fault : GlyphShapeFaults(image, line))
            ADD_FAILURE() << fault;
    }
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
    ASSERT_NO_FATAL_FAILURE(CheckRotation(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Page, WebRotationTest, ::testing::ValuesIn(kRotations),
                         [](const ::testing::TestParamInfo<RotationCase>& param) {
                             return std::string(param.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(Keypad, WebRotationTest, ::testing::ValuesIn(kKeypadRotations),
                         [](const ::testing::TestParamInfo<RotationCase>& param) {
                             return std::string(param.param.name);
                         });

// The right Ctrl is Ctrl as much as the left: Ctrl+Down with it turns the
// cube about the universe, showing the magenta bottom.
TEST_F(WebTest, RightCtrlTurnsAboutTheUniverse) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(TypeHeld(XK_Down, "ControlRight"));
    EXPECT_EQ(Shows(CubeTurned(Turn::Bottom)), "");
}

// With Num Lock on the keypad types digits, which turn nothing; with it off
// (the keypad rotation cases) its End turns as End does.
TEST_F(WebTest, TheKeypadsDigitsTurnNothing) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (unsigned long digit : {XK_KP_1, XK_KP_2, XK_KP_3}) {
        for (int step = 0; step < kTurnSteps; ++step)
            ASSERT_NO_FATAL_FAILURE(Type(digit));
    }
    EXPECT_EQ(Shows(CubeUnturned()), "");
    // The same keys with Num Lock off do turn it.
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_KP_End));
    EXPECT_EQ(Shows(CubeTurned(Turn::Left)), "");
}

// What the program said on the page of its query, its lines parted by '|',
// or "hidden" when it said nothing.
std::string OptionsSaid(Browser& browser) {
    return Command(browser,
                   "{\"do\":\"eval\",\"script\":\"(() => { const said = "
                   "document.getElementById('options-said'); return said.hidden ? "
                   "'hidden' : said.textContent.split('\\\\n').join('|'); })()\"}")["value"];
}

// Without ?frame no demo shows the frame readout, on the canvas or under it.
TEST_F(WebTest, WithoutFrameTheTurnedCubeHasNoReadout) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
    ASSERT_EQ(Shows(CubeTurned(Turn::Top)), "");
    EXPECT_EQ(CountReadoutPixels(CanvasPicture(browser)), 0);
    EXPECT_EQ(PageLines(), "");
    EXPECT_EQ(Evaluate(browser, "document.getElementById('lines').hidden"), "true");
}

// The readout's eight lines at the reset: the axes as stored, their lengths,
// the dots, the turns and the departure, the rotation since entry, yaw,
// pitch and roll, and the quaternion; then the presses', none yet.
const char kResetReadout[] = "x axis\t1.000000\t0.000000\t0.000000\t|x| 1.000000000\n"
                             "y axis\t0.000000\t1.000000\t0.000000\t|y| 1.000000000\n"
                             "z axis\t0.000000\t0.000000\t1.000000\t|z| 1.000000000\n"
                             "dots\tx.y +0.00e+00\ty.z +0.00e+00\tz.x +0.00e+00\n"
                             "turns 0, last: none\t\t\tmax(|len-1|, |dot|) 0.000e+00\n"
                             "since entry 0.000 deg, no axis\n"
                             "degrees\tyaw +0.0\tpitch +0.0\troll +0.0\n"
                             "quaternion\tw +1.0000\tx +0.0000\ty +0.0000\tz +0.0000\n"
                             "presses\tnone";

// The page's ?frame, as the native --frame: the readout as page text under
// the canvas, the canvas as without it, and nothing on the menu.
class WebFrameTest : public WebTest {
  protected:
    WebFrameTest() { opening.query = "?frame"; }
};

TEST_F(WebFrameTest, TheReadoutIsPageTextUnderTheCanvasAndTheMenuHasNone) {
    EXPECT_EQ(OptionsSaid(browser), "hidden") << "nothing to say of ?frame";
    EXPECT_EQ(PageLines(), "") << "the menu has no readout";
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    EXPECT_EQ(PageLinesBecome(kResetReadout), kResetReadout);
    EXPECT_EQ(Shows(CubeUnturned()), "");
    EXPECT_EQ(CountReadoutPixels(CanvasPicture(browser)), 0) << "nothing on the canvas";
    // Under the canvas, not over it.
    EXPECT_EQ(Evaluate(browser, "document.getElementById('lines').getBoundingClientRect().top >= "
                                "document.querySelector('#stage').getBoundingClientRect()"
                                ".bottom"),
              "true");
    // Three Downs: a pitch of -3 x 4.4773 = -13.4 degrees, the cube as
    // without the readout.
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
    EXPECT_EQ(Shows(CubeTurned(Turn::Top)), "") << "the same cube as without the readout";
    const std::string turned = PageLines();
    EXPECT_NE(turned.find("\ndegrees\tyaw +0.0\tpitch -13.4\troll +0.0\n"), std::string::npos)
        << turned;
    EXPECT_NE(turned.find("\nturns 3, last: object\t"), std::string::npos) << turned;
    ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
    ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu));
    EXPECT_EQ(PageLinesBecome(""), "") << "back on the menu";
}

// A query the program's reader refuses: on the page in the words the native
// program prints (decoded as the reader was handed it), and the program
// started without the query: no readout, though ?frame came first.
struct RefusedQuery {
    const char* name;
    const char* query;
    const char* said;
};
const RefusedQuery kRefusedQueries[] = {
    {"NoSuchOption", "?frame&no-such",
     "orvexa: unrecognized option '--no-such'|Try 'orvexa --help' for more information.|"},
    {"ArgumentNotAllowed", "?frame&challenge=yes",
     "orvexa: option '--challenge' doesn't allow an argument|"
     "Try 'orvexa --help' for more information.|"},
    {"KeysNotASequence", "?frame&keys=U10%20x",
     "orvexa: option '--keys': character 5 ('x') is not a key: the keys are U D L R E P, with ^ "
     "before one for Ctrl and a count after it|Try 'orvexa --help' for more information.|"},
    {"Decoded", "?frame&no%20such+option",
     "orvexa: unrecognized option '--no such option'|"
     "Try 'orvexa --help' for more information.|"},
};

class WebRefusedQueryTest : public WebTest, public ::testing::WithParamInterface<RefusedQuery> {
  protected:
    void SetUp() override {
        opening.query = GetParam().query;
        WebTest::SetUp();
    }
};

TEST_P(WebRefusedQueryTest, SaysWhyOnThePageAndStartsWithoutIt) {
    EXPECT_EQ(OptionsSaid(browser), GetParam().said);
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
    EXPECT_EQ(Shows(CubeTurned(Turn::Top)), "");
    EXPECT_EQ(CountReadoutPixels(CanvasPicture(browser)), 0) << "no readout";
    EXPECT_EQ(PageLines(), "") << "no readout under the canvas";
}

INSTANTIATE_TEST_SUITE_P(Page, WebRefusedQueryTest, ::testing::ValuesIn(kRefusedQueries),
                         [](const ::testing::TestParamInfo<RefusedQuery>& param) {
                             return std::string(param.param.name);
                         });

// ?help: the program's help on the page, and the program as ever.
class WebHelpQueryTest : public WebTest {
  protected:
    WebHelpQueryTest() { opening.query = "?help"; }
};

TEST_F(WebHelpQueryTest, ShowsTheHelpAndStarts) {
    const std::string said = OptionsSaid(browser);
    EXPECT_EQ(said.rfind("Usage: orvexa [OPTION]|", 0), 0u) << said;
    EXPECT_NE(said.find("|      --frame      show the frame readout"), std::string::npos) << said;
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    EXPECT_EQ(Shows(CubeUnturned()), "");
}

// The page's ?challenge, as the native --challenge: target 1's ghost over
// the Cube's perspective screen, light blue, light green once ten Ups and
// ten Rights have brought the cube onto it; its line as page text, and the
// presses' under it; without it, no ghost.
class WebChallengeTest : public WebTest {
  protected:
    WebChallengeTest() { opening.query = "?challenge"; }
};

TEST_F(WebChallengeTest, TheGhostOfTargetOneTurnsGreenWhenTheCubeReachesIt) {
    EXPECT_EQ(CountPixels(CanvasPicture(browser), kGhostBlue), 0) << "the menu has no ghost";
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubePerspective));
    EXPECT_EQ(Shows(CubeGhostAtTargetOne(kGhostBlue)), "");
    const char toGo[] = "target 1: 62.5 deg to go, turns 0, par 20\npresses\tnone";
    EXPECT_EQ(PageLinesBecome(toGo), toGo);
    EXPECT_EQ(CountReadoutPixels(CanvasPicture(browser)), 0);
    for (int i = 0; i < 10; ++i)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Up));
    for (int i = 0; i < 10; ++i)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Right));
    EXPECT_EQ(Shows(CubeGhostAtTargetOne(kGhostGreen)), "");
    const Image matched = CanvasPicture(browser);
    EXPECT_EQ(CountPixels(matched, kGhostBlue), 0) << "no light blue left";
    EXPECT_GT(CountPixels(matched, kGhostGreen), 400);
    const char done[] = "target 1: matched in 20 turns (par 20)\npresses\tU10 R10";
    EXPECT_EQ(PageLinesBecome(done), done);
}

// The page's ?axes, as the native --axes: the cube's axes over it, each
// edged in black, at the reset and after ten Ups; the universe's axes in
// the lower-left corner, never turning.
class WebAxesTest : public WebTest {
  protected:
    WebAxesTest() { opening.query = "?axes"; }

    std::string ShowsAxes(const std::vector<AxisCheck>& checks) {
        std::string mismatch;
        WaitForCanvas(browser, [&](const Image& image) {
            mismatch = FirstAxisMismatch(image, checks);
            return mismatch.empty();
        });
        return mismatch;
    }
};

TEST_F(WebAxesTest, TheCubesAxesAtTheResetAndAfterTenUps) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubePerspective));
    EXPECT_EQ(ShowsAxes(CubeAxesAtReset()), "");
    EXPECT_EQ(Shows(XAxisDotAtCentre()), "");
    EXPECT_EQ(UniverseAxesFault(CanvasPicture(browser)), "");
    for (int i = 0; i < 10; ++i)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Up));
    EXPECT_EQ(ShowsAxes(CubeAxesAfterTenUps()), "");
    EXPECT_EQ(UniverseAxesFault(CanvasPicture(browser)), "") << "the universe's axes never turn";
}

TEST_F(WebTest, WithoutChallengeTheCubeHasNoGhost) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubePerspective));
    const Image image = CanvasPicture(browser);
    EXPECT_EQ(CountPixels(image, kGhostBlue), 0);
    EXPECT_EQ(CountReadoutPixels(image), 0);
    EXPECT_EQ(PageLines(), "");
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
        return state.at("fullscreen") == "screen" && state.at("canvas.width") == "640";
    })) << "full screen";
    EXPECT_EQ(FullScreenFaults(), "");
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
    WebRefusedTest() { opening.refuseFullscreen = true; }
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
    ASSERT_NO_FATAL_FAILURE(Type(XK_n)); // No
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

// Shift+Tab steps back round the buttons: from Yes (the first) to No (the
// last), and Enter answers No.
TEST_F(WebRefusedTest, RefusedFullScreenNoByShiftTabAndEnter) {
    ASSERT_NO_FATAL_FAILURE(Type(XK_F1));
    ASSERT_TRUE(WaitForState(browser, Asking));
    ASSERT_NO_FATAL_FAILURE(TypeHeld(XK_Tab, "ShiftLeft"));
    EXPECT_EQ(PageState(browser)["dialog.focused"], "1");
    ASSERT_NO_FATAL_FAILURE(TypeHeld(XK_Tab, "ShiftLeft"));
    EXPECT_EQ(PageState(browser)["dialog.focused"], "0");
    ASSERT_NO_FATAL_FAILURE(TypeHeld(XK_Tab, "ShiftLeft"));
    ASSERT_NO_FATAL_FAILURE(Type(XK_Return));
    ASSERT_TRUE(WaitForState(
        browser, [](const Answer& s) { return Asking(s) && s.at("dialog.caption") == "ERROR"; }));
    ASSERT_NO_FATAL_FAILURE(Type(XK_Return));
    ASSERT_NO_FATAL_FAILURE(ExpectEnded());
}

// Escape does nothing on the question, as on Windows: the question stays
// with Yes focused and the program sees nothing; the closing box after No
// is a notice, which Escape answers.
TEST_F(WebRefusedTest, EscapeLeavesTheQuestionUp) {
    ASSERT_NO_FATAL_FAILURE(Type(XK_F1));
    ASSERT_TRUE(WaitForState(browser, Asking)) << "the question";
    for (int press = 0; press < 3; ++press) {
        ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
        Answer state = PageState(browser);
        ASSERT_NO_FATAL_FAILURE(ExpectQuestion(state));
        EXPECT_EQ(state["ended"], "");
    }
    ASSERT_NO_FATAL_FAILURE(Type(XK_n));
    ASSERT_TRUE(WaitForState(
        browser, [](const Answer& s) { return Asking(s) && s.at("dialog.caption") == "ERROR"; }));
    ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
    ASSERT_NO_FATAL_FAILURE(ExpectEnded());
}

// The question's keys as Windows gives them, each row typed into a fresh
// question: Yes gives the 640 x 480 window (and F1 asks again), No the
// closing box, answered by Escape, and the program starts again.
struct QuestionKeys {
    const char* name;
    std::vector<unsigned long> keys;
    bool yes;
};

const QuestionKeys kQuestionKeys[] = {
    {"Return", {XK_Return}, true},
    {"Space", {XK_space}, true},
    {"EscapeThenReturn", {XK_Escape, XK_Return}, true},
    {"TabThenReturn", {XK_Tab, XK_Return}, false},
    {"RightThenSpace", {XK_Right, XK_space}, false},
    {"LeftGoesRound", {XK_Left, XK_Return}, false},
    {"DownThenUp", {XK_Down, XK_Up, XK_Return}, true},
    {"N", {XK_n}, false},
    {"Y", {XK_y}, true},
    {"TabThenY", {XK_Tab, XK_y}, true},
};

TEST_F(WebRefusedTest, TheQuestionTakesItsKeysAsOnWindows) {
    for (const QuestionKeys& c : kQuestionKeys) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Type(XK_F1));
        ASSERT_TRUE(WaitForState(browser, Asking)) << "the question";
        ASSERT_NO_FATAL_FAILURE(ExpectQuestion(PageState(browser)));
        for (const unsigned long key : c.keys)
            ASSERT_NO_FATAL_FAILURE(Type(key));
        if (c.yes) {
            ASSERT_TRUE(WaitForState(browser, [](const Answer& s) {
                return !Asking(s) && s.at("canvas.width") == "640";
            })) << "a window in place of full screen";
            ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu));
            continue;
        }
        ASSERT_TRUE(WaitForState(browser, [](const Answer& s) {
            return Asking(s) && s.at("dialog.caption") == "ERROR";
        })) << "the closing box";
        ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
        ASSERT_NO_FATAL_FAILURE(ExpectEnded());
        ASSERT_EQ(Command(browser, "{\"do\":\"click\",\"selector\":\"#start-again\"}")["ok"],
                  "true");
        ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu)) << "started again";
    }
}

// The page opened three ways: served, from disk (file://, where a browser
// fetches nothing beside the page), and the packages' zip unpacked and
// opened from disk, as a person handed the zip double-clicks index.html.
struct OpeningCase {
    const char* name;
    bool fromDisk;
    bool zip;
};
void PrintTo(const OpeningCase& how, std::ostream* out) {
    *out << how.name;
}
const OpeningCase kOpenings[] = {
    {"Served", false, false},
    {"FromDisk", true, false},
    {"ZipFromDisk", true, true},
};

// A folder of its own that goes when the test does.
struct TempFolder {
    std::string path;
    TempFolder() {
        char name[] = "/tmp/orvexa-page-XXXXXX";
        if (mkdtemp(name) != nullptr)
            path = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

// The zip that cpack makes of the web build, unpacked into `site`; empty on
// success, else what went wrong.
std::string UnpackWebZip(const std::string& work, const std::string& site) {
    const std::string pack = "cd '" + work + "' && cpack -G ZIP --config '" + WebBuildFolder() +
                             "/CPackConfig.cmake' -B '" + work + "/out' >/dev/null";
    if (std::system(pack.c_str()) != 0)
        return "cpack -G ZIP failed in " + WebBuildFolder();
    const std::string unpack =
        "/usr/bin/python3 -c 'import glob, sys, zipfile; "
        "zipfile.ZipFile(glob.glob(sys.argv[1] + \"/*-web.zip\")[0]).extractall(sys.argv[2])' '" +
        work + "/out' '" + site + "'";
    if (std::system(unpack.c_str()) != 0)
        return "the zip did not unpack";
    return "";
}

class WebOpeningTest : public WebTest, public ::testing::WithParamInterface<OpeningCase> {
  protected:
    void SetUp() override {
        opening.fromDisk = GetParam().fromDisk;
        if (GetParam().zip && PageBuilt()) {
            ASSERT_NE(zipWork.path, "");
            opening.folder = zipWork.path + "/site";
            ASSERT_EQ(UnpackWebZip(zipWork.path, opening.folder), "");
        }
        WebTest::SetUp();
    }

    TempFolder zipWork;
};

TEST_P(WebOpeningTest, ShowsTheMenuTurnsADemoAndEndsByEsc) {
    EXPECT_EQ(browser.url.rfind(GetParam().fromDisk ? "file://" : "http://", 0), 0u) << browser.url;
    EXPECT_EQ(PageState(browser)["notice"], "") << "no words over the running program";
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
    EXPECT_EQ(Shows(CubeTurned(Turn::Top)), "");
    ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
    ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu)) << "back to the menu";
    ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
    ASSERT_NO_FATAL_FAILURE(ExpectEnded());
}

INSTANTIATE_TEST_SUITE_P(Page, WebOpeningTest, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<OpeningCase>& param) {
                             return std::string(param.param.name);
                         });

// Where the program cannot start, the page says why in words, and never
// that it is still starting.
struct CannotStartCase {
    const char* name;
    bool scripts;
    const char* chromiumFlag;
    bool scriptMissing; // the page alone, opened from disk
    const char* says;
};
void PrintTo(const CannotStartCase& why, std::ostream* out) {
    *out << why.name;
}
const CannotStartCase kCannotStart[] = {
    {"ScriptsOff", false, "", false, "this browser has scripts turned off"},
    {"NoWebGL", true, "--disable-webgl", false, "draws with WebGL, which this browser"},
    {"No3DApis", true, "--disable-3d-apis", false, "draws with WebGL, which this browser"},
    {"ScriptMissing", true, "", true, "orvexa.js, could not be loaded"},
};

class WebCannotStartTest : public WebTest, public ::testing::WithParamInterface<CannotStartCase> {
  protected:
    void SetUp() override {
        const CannotStartCase& why = GetParam();
        opening.started = false;
        opening.scripts = why.scripts;
        opening.chromiumFlag = why.chromiumFlag;
        if (why.scriptMissing && PageBuilt()) {
            ASSERT_NE(alone.path, "");
            std::ifstream page(PageFolder() + "/index.html", std::ios::binary);
            std::ofstream copy(alone.path + "/index.html", std::ios::binary);
            copy << page.rdbuf();
            opening.folder = alone.path;
            opening.fromDisk = true;
        }
        WebTest::SetUp();
    }

    std::string Words() {
        return Command(browser,
                       "{\"do\":\"eval\",\"script\":\"document.body.innerText\"}")["value"];
    }

    TempFolder alone;
};

TEST_P(WebCannotStartTest, SaysWhyInWords) {
    const std::string says = GetParam().says;
    std::string words;
    EXPECT_TRUE(WaitUntil(
        [&] {
            words = Words();
            return words.find(says) != std::string::npos;
        },
        20.0))
        << words;
    Sleep(1.0); // long enough for a program that would start after all
    words = Words();
    EXPECT_NE(words.find(says), std::string::npos) << words;
    EXPECT_EQ(words.find("Starting"), std::string::npos) << words;
    EXPECT_EQ(words.find("Loading"), std::string::npos) << words;
    // In view at once, under the heading, not below an empty picture.
    EXPECT_EQ(Command(browser, "{\"do\":\"eval\",\"script\":\"[...document.querySelectorAll("
                               "'.stop')].some((e) => e.offsetParent && e.innerText.includes('" +
                                   says + "') && e.getBoundingClientRect().top < 200)\"}")["value"],
              "true");
    EXPECT_EQ(Command(browser, "{\"do\":\"eval\",\"script\":"
                               "\"document.querySelectorAll('#stage canvas').length\"}")["value"],
              "0")
        << "no program window";
}

INSTANTIATE_TEST_SUITE_P(Page, WebCannotStartTest, ::testing::ValuesIn(kCannotStart),
                         [](const ::testing::TestParamInfo<CannotStartCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace e2e
