// The page's own paths, each as a person meets it: a Ctrl held before the
// page had the keyboard, Cmd combinations left to the browser, the tab
// hidden and shown again, Ctrl tapped alone and then a key (and a chord
// quicker than a frame), a browser without WebGL 2.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "tests/web/web_fixture.h"

namespace e2e {
namespace {

std::string Eval(Browser& browser, const std::string& script) {
    return Command(browser, "{\"do\":\"eval\",\"script\":\"" + script + "\"}")["value"];
}

// A Ctrl pressed before the page had the keyboard: the page never saw its
// key-down, only Right's events saying Ctrl is held. Ctrl + Right turns the
// cube about the universe's x axis, counter-clockwise; Right alone would
// turn it clockwise.
TEST_F(WebTest, ACtrlHeldBeforeThePageHadTheKeyboardCounts) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_EQ(TypeKeyHeldBefore(browser, XK_Right, "Control"), "");
    EXPECT_EQ(Shows(CubeTurned(Turn::CounterClockwise)), "");
}

// Whether the page took each key from the browser (prevented its default),
// as "r:taken" or "r:left", read after every listener of the page's.
const char kRecordTaken[] = "window.taken = []; window.addEventListener('keydown', (e) => { "
                            "if (!['Control', 'Meta', 'Shift', 'Alt'].includes(e.key)) "
                            "taken.push(e.key + (e.defaultPrevented ? ':taken' : ':left')); }); 0";

// Cmd (Meta) with a key is the browser's and the system's (on a Mac,
// Cmd+R reloads, Cmd+L goes to the address bar, Cmd+1 to the first tab):
// the page neither takes it nor gives it to the program. Ctrl with a letter
// stays the browser's too; the program's own keys are the page's.
TEST_F(WebTest, CmdCombinationsAreLeftToTheBrowser) {
    ASSERT_EQ(Eval(browser, kRecordTaken), "0");
    const struct {
        unsigned long key;
        const char* held;
        const char* seen;
    } keys[] = {
        {XK_r, "MetaLeft", "r:left"},      {XK_l, "MetaLeft", "l:left"},
        {XK_1, "MetaLeft", "1:left"},      {XK_Down, "MetaLeft", "ArrowDown:left"},
        {XK_r, "ControlLeft", "r:left"},   {XK_Down, nullptr, "ArrowDown:taken"},
        {XK_Up, nullptr, "ArrowUp:taken"},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.seen);
        if (key.held)
            ASSERT_NO_FATAL_FAILURE(TypeHeld(key.key, key.held));
        else
            ASSERT_NO_FATAL_FAILURE(Type(key.key));
        EXPECT_EQ(Eval(browser, "taken.splice(0).join(', ')"), key.seen);
        // Down moves the highlight off EXIT only without Cmd; Up moves it back.
        const int row = key.key == XK_Down && !key.held ? 1 : 0;
        EXPECT_TRUE(WaitForCanvas(browser,
                                  [&](const Image& image) { return HighlightedRow(image) == row; }))
            << "row " << row << " highlighted";
    }
}

// The tab hidden, as the browser says it (document.hidden and the
// visibilitychange event), and shown again.
std::string ShowTab(Browser& browser, bool shown) {
    const std::string hidden = shown ? "false" : "true";
    return Eval(browser,
                "(() => { Object.defineProperty(document, 'hidden', {configurable: true, get: () "
                "=> " +
                    hidden +
                    "}); Object.defineProperty(document, 'visibilityState', {configurable: "
                    "true, get: () => " +
                    hidden +
                    " ? 'hidden' : 'visible'}); document.dispatchEvent(new "
                    "Event('visibilitychange')); return 0; })()");
}

// Frames asked of the browser since the page opened: the program asks one
// for each frame it draws.
const char kCountFrames[] =
    "window.framesAsked = 0; const ask = window.requestAnimationFrame.bind(window); "
    "window.requestAnimationFrame = (f) => { ++framesAsked; return ask(f); }; 0";

int FramesAskedOver(Browser& browser, double seconds) {
    const int before = std::atoi(Eval(browser, "framesAsked").c_str());
    Sleep(seconds);
    return std::atoi(Eval(browser, "framesAsked").c_str()) - before;
}

// Hidden, the program is minimised: no frames. Down typed meanwhile waits in
// the latch and is taken once by the first frame after the tab is shown
// again: the highlight moves one row, not none and not two.
TEST_F(WebTest, HidingTheTabStopsTheFramesAndShowingResumesThem) {
    ASSERT_EQ(Eval(browser, kCountFrames), "0");
    EXPECT_GT(FramesAskedOver(browser, 0.5), 5) << "frames while shown";
    ASSERT_EQ(ShowTab(browser, false), "0");
    Sleep(0.3);
    EXPECT_EQ(FramesAskedOver(browser, 1.0), 0) << "no frames while hidden";
    ASSERT_EQ(Eval(browser,
                   "['keydown', 'keyup'].forEach((type) => "
                   "document.body.dispatchEvent(new KeyboardEvent(type, {key: "
                   "'ArrowDown', code: 'ArrowDown', bubbles: true, cancelable: true}))); 0"),
              "0");
    Sleep(0.5);
    EXPECT_EQ(FramesAskedOver(browser, 0.5), 0) << "a key does not draw a hidden program";
    EXPECT_EQ(HighlightedRow(CanvasPicture(browser)), 0) << "nothing drawn while hidden";
    ASSERT_EQ(ShowTab(browser, true), "0");
    EXPECT_TRUE(WaitForCanvas(browser, [](const Image& image) {
        return HighlightedRow(image) == 1;
    })) << "the key typed while hidden, taken when shown";
    EXPECT_GT(FramesAskedOver(browser, 0.5), 5) << "frames again";
    EXPECT_EQ(HighlightedRow(CanvasPicture(browser)), 1) << "taken once";
    // Hidden and shown with nothing typed: the program goes on as it was.
    ASSERT_EQ(ShowTab(browser, false), "0");
    Sleep(0.3);
    ASSERT_EQ(ShowTab(browser, true), "0");
    ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
    EXPECT_TRUE(
        WaitForCanvas(browser, [](const Image& image) { return HighlightedRow(image) == 2; }));
}

bool CtrlButtonLatched(Browser& browser) {
    return Eval(browser, "document.querySelector('" + KeyButton(XK_Control_L) +
                             "').getAttribute('aria-pressed')") == "true";
}

// Ctrl tapped alone on the keyboard stays down for the next key, and the
// Ctrl button shows it: Ctrl, then Page Down, three times turns the cube
// about the universe's z axis, its +x end to the left, the red -y face in
// view (Page Down alone turns it the other way). Tapped twice Ctrl lets go:
// Page Down then turns about the object's own z axis, which still lies
// along the universe's, the opposite way: three of them bring the cube back.
TEST_F(WebTest, CtrlTappedAloneLatchesForTheNextKey) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (int step = 0; step < kTurnSteps; ++step) {
        ASSERT_NO_FATAL_FAILURE(Type(XK_Control_L));
        EXPECT_TRUE(WaitUntil([&] { return CtrlButtonLatched(browser); }, 5.0)) << "shown";
        ASSERT_NO_FATAL_FAILURE(Type(XK_Next));
        EXPECT_TRUE(WaitUntil([&] { return !CtrlButtonLatched(browser); }, 5.0))
            << "let go with the key";
    }
    EXPECT_EQ(Shows(CubeTurned(Turn::Left)), "") << "as Ctrl + Page Down";
    ASSERT_NO_FATAL_FAILURE(Type(XK_Control_L));
    ASSERT_NO_FATAL_FAILURE(Type(XK_Control_L));
    EXPECT_FALSE(CtrlButtonLatched(browser)) << "a second tap lets go";
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Next));
    EXPECT_EQ(Shows(CubeUnturned()), "") << "Page Down alone, the other way";
}

// Ctrl + Right typed quicker than a frame: Ctrl down, Right down and up,
// Ctrl up, all before the program's next frame takes Right. Ctrl still
// counts: the cube turns counter-clockwise, as Ctrl + Right.
TEST_F(WebTest, AChordQuickerThanAFrameStillCountsCtrl) {
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    const std::string chord =
        "[['keydown', 'Control', 'ControlLeft', true], ['keydown', 'ArrowRight', 'ArrowRight', "
        "true], ['keyup', 'ArrowRight', 'ArrowRight', true], ['keyup', 'Control', 'ControlLeft', "
        "false]].forEach(([type, key, code, ctrl]) => (document.activeElement || "
        "document.body).dispatchEvent(new KeyboardEvent(type, {key, code, ctrlKey: ctrl, "
        "bubbles: true, cancelable: true}))); 0";
    for (int step = 0; step < kTurnSteps; ++step) {
        ASSERT_EQ(Eval(browser, chord), "0");
        ASSERT_EQ(Command(browser, "{\"do\":\"frames\",\"count\":4}")["ok"], "true");
    }
    EXPECT_EQ(Shows(CubeTurned(Turn::CounterClockwise)), "") << "as Ctrl + Right";
    EXPECT_FALSE(CtrlButtonLatched(browser)) << "a chord latches nothing";
}

// A browser that offers WebGL 1 and not 2 (turned off by Chromium's flag, or
// not given to the page at all): the program starts, since WebGL 1 is what
// its OpenGL draws on, and draws as anywhere.
struct WebGLOneCase {
    const char* name;
    const char* chromiumFlag;
    const char* before;
};
void PrintTo(const WebGLOneCase& how, std::ostream* out) {
    *out << how.name;
}
const WebGLOneCase kWebGLOne[] = {
    {"WebGL2TurnedOff", "--disable-webgl2", ""},
    {"NoWebGL2Offered", "",
     "(() => { const get = HTMLCanvasElement.prototype.getContext; "
     "HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind == "
     "'webgl2' ? null : get.call(this, kind, ...rest); }; })()"},
};

class WebGLOneTest : public WebTest, public ::testing::WithParamInterface<WebGLOneCase> {
  protected:
    void SetUp() override {
        opening.chromiumFlag = GetParam().chromiumFlag;
        opening.before = GetParam().before;
        WebTest::SetUp();
    }
};

TEST_P(WebGLOneTest, StartsAndDraws) {
    EXPECT_EQ(
        Eval(browser,
             "(() => { const c = document.createElement('canvas'); return !!c.getContext('webgl2') "
             "+ ' ' + !!c.getContext('webgl'); })()"),
        "false true")
        << "a browser of WebGL 1 alone";
    EXPECT_EQ(PageState(browser)["notice"], "");
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Down));
    EXPECT_EQ(Shows(CubeTurned(Turn::Top)), "");
}

INSTANTIATE_TEST_SUITE_P(Page, WebGLOneTest, ::testing::ValuesIn(kWebGLOne),
                         [](const ::testing::TestParamInfo<WebGLOneCase>& param) {
                             return std::string(param.param.name);
                         });

// A browser that gives the page's check a WebGL context but the program's
// canvas none: the program says why in its own box, and the page that it
// has ended.
class WebNoContextTest : public WebTest {
  protected:
    WebNoContextTest() {
        opening.started = false;
        opening.before =
            "(() => { const get = HTMLCanvasElement.prototype.getContext; "
            "HTMLCanvasElement.prototype.getContext = function (...how) { return "
            "this.id.startsWith('orvexa-window-') ? null : get.apply(this, how); }; })()";
    }
};

TEST_F(WebNoContextTest, TheProgramSaysWhyAndEnds) {
    ASSERT_TRUE(WaitForState(browser, [](const Answer& state) {
        return state.count("dialog.caption") != 0;
    })) << "a box";
    Answer state = PageState(browser);
    EXPECT_EQ(state["dialog.caption"], "ERROR");
    EXPECT_EQ(state["dialog.text"], "Can't Create A GL Rendering Context.");
    ASSERT_EQ(Command(browser, "{\"do\":\"click\",\"selector\":\".orvexa-dialog button\"}")["ok"],
              "true");
    ASSERT_NO_FATAL_FAILURE(ExpectEnded());
}

} // namespace
} // namespace e2e
