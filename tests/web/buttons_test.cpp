// The page's buttons for a touch screen: each tap sends the key events its
// key sends from a keyboard, to the same listeners; the turning keys repeat
// while held; Ctrl stays pressed for the next turn, or while held; taps turn
// the cube as the keys do; a phone-wide page scales the canvas to its width.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <sstream>

#include "tests/web/web_fixture.h"

namespace e2e {
namespace {

// Records every key event the page's listeners get, in order, as
// "down ArrowUp/ArrowUp" (type, key, code), with "+ctrl" and "+repeat".
const char kRecordKeys[] =
    "{\"do\":\"eval\",\"script\":\"window.keyLog = []; "
    "['keydown', 'keyup'].forEach((type) => document.addEventListener(type, (e) => "
    "keyLog.push(type.slice(3) + ' ' + e.key + '/' + e.code + (e.ctrlKey ? '+ctrl' : '') + "
    "(e.repeat ? '+repeat' : '')), true)); 0\"}";
const char kTakeKeys[] = "{\"do\":\"eval\",\"script\":\"keyLog.splice(0).join(', ')\"}";

class WebButtonTest : public WebTest {
  protected:
    WebButtonTest() { opening.touch = true; }

    void SetUp() override {
        WebTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            ASSERT_EQ(Command(browser, kRecordKeys)["ok"], "true");
        }
    }

    void Tap(unsigned long keysym) { ASSERT_EQ(Touch(browser, KeyButton(keysym)), ""); }

    // The key events recorded since last asked, once they come to `expected`
    // (a latched Ctrl is let go a few frames after the turn); else the last seen.
    std::string KeysBecome(const std::string& expected) {
        std::string seen;
        WaitUntil(
            [&] {
                seen += (seen.empty() ? "" : ", ") + Command(browser, kTakeKeys)["value"];
                if (!seen.empty() && seen.compare(seen.size() - 2, 2, ", ") == 0)
                    seen.erase(seen.size() - 2);
                return seen == expected;
            },
            5.0);
        return seen;
    }

    bool CtrlShownPressed() {
        return Command(browser, "{\"do\":\"eval\",\"script\":\"document.querySelector('" +
                                    KeyButton(XK_Control_L) +
                                    "').getAttribute('aria-pressed')\"}")["value"] == "true";
    }
};

// What a keyboard sends for each key (puppeteer types as a US keyboard does),
// worked out by hand; the button must send the same, and so must the keys.
TEST_F(WebButtonTest, EachTapSendsWhatItsKeySends) {
    ASSERT_NO_FATAL_FAILURE(Type(XK_Down)); // off EXIT, so that Enter opens a demo
    KeysBecome("down ArrowDown/ArrowDown, up ArrowDown/ArrowDown");
    const struct {
        unsigned long keysym;
        const char* sends;
    } keys[] = {
        {XK_Up, "down ArrowUp/ArrowUp, up ArrowUp/ArrowUp"},
        {XK_Down, "down ArrowDown/ArrowDown, up ArrowDown/ArrowDown"},
        {XK_Left, "down ArrowLeft/ArrowLeft, up ArrowLeft/ArrowLeft"},
        {XK_Right, "down ArrowRight/ArrowRight, up ArrowRight/ArrowRight"},
        {XK_End, "down End/End, up End/End"},
        {XK_Next, "down PageDown/PageDown, up PageDown/PageDown"},
        {XK_Return, "down Enter/Enter, up Enter/Enter"},     // opens the square: the next goes back
        {XK_Escape, "down Escape/Escape, up Escape/Escape"}, // ends: the last
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.sends);
        ASSERT_NO_FATAL_FAILURE(Tap(key.keysym));
        EXPECT_EQ(KeysBecome(key.sends), key.sends) << "tapped";
        ASSERT_NO_FATAL_FAILURE(Type(key.keysym));
        EXPECT_EQ(KeysBecome(key.sends), key.sends) << "typed";
    }
}

TEST_F(WebButtonTest, CtrlStaysPressedForTheNextTurnOrWhileHeld) {
    // A tap sends what a tap of the keyboard's Ctrl sends; Ctrl then stays
    // down, shown pressed, until the next turn's key is let go.
    const char ctrlTap[] = "down Control/ControlLeft+ctrl, up Control/ControlLeft";
    ASSERT_NO_FATAL_FAILURE(Tap(XK_Control_L));
    EXPECT_EQ(KeysBecome(ctrlTap), ctrlTap);
    EXPECT_TRUE(CtrlShownPressed());
    ASSERT_NO_FATAL_FAILURE(Tap(XK_Right));
    EXPECT_EQ(KeysBecome("down ArrowRight/ArrowRight, up ArrowRight/ArrowRight"),
              "down ArrowRight/ArrowRight, up ArrowRight/ArrowRight");
    EXPECT_TRUE(WaitUntil([&] { return !CtrlShownPressed(); }, 5.0)) << "let go with the turn";
    // The keyboard's Ctrl tapped latches the same, and the button shows it;
    // a tap of the button lets it go.
    ASSERT_NO_FATAL_FAILURE(Type(XK_Control_L));
    EXPECT_EQ(KeysBecome(ctrlTap), ctrlTap);
    EXPECT_TRUE(CtrlShownPressed()) << "the keyboard's latch";
    ASSERT_NO_FATAL_FAILURE(Tap(XK_Control_L));
    EXPECT_EQ(KeysBecome(ctrlTap), ctrlTap);
    EXPECT_FALSE(CtrlShownPressed()) << "a second tap lets go";
    // The keyboard's Ctrl + Right: Ctrl held for the key, latching nothing.
    ASSERT_NO_FATAL_FAILURE(Type(XK_Right, true));
    const char typed[] = "down Control/ControlLeft+ctrl, down ArrowRight/ArrowRight+ctrl, "
                         "up ArrowRight/ArrowRight+ctrl, up Control/ControlLeft";
    EXPECT_EQ(KeysBecome(typed), typed);
    EXPECT_FALSE(CtrlShownPressed());
    // Held by one finger while another taps: every tap has Ctrl, and letting
    // go ends it.
    ASSERT_EQ(Touch(browser, KeyButton(XK_Control_L), "start"), "");
    ASSERT_NO_FATAL_FAILURE(Tap(XK_Up));
    ASSERT_NO_FATAL_FAILURE(Tap(XK_Down));
    ASSERT_EQ(Touch(browser, KeyButton(XK_Control_L), "end"), "");
    const char held[] = "down Control/ControlLeft+ctrl, down ArrowUp/ArrowUp+ctrl, "
                        "up ArrowUp/ArrowUp+ctrl, down ArrowDown/ArrowDown+ctrl, "
                        "up ArrowDown/ArrowDown+ctrl, up Control/ControlLeft";
    EXPECT_EQ(KeysBecome(held), held);
    EXPECT_FALSE(CtrlShownPressed());
    ASSERT_NO_FATAL_FAILURE(Tap(XK_Up));
    EXPECT_EQ(KeysBecome("down ArrowUp/ArrowUp, up ArrowUp/ArrowUp"),
              "down ArrowUp/ArrowUp, up ArrowUp/ArrowUp")
        << "Ctrl let go";
    EXPECT_FALSE(CtrlShownPressed()) << "held, Ctrl latches nothing";
}

// A touch on Enter, Esc or F1 that slides off before it lifts presses
// nothing: no key event, the menu as it was, no full screen, the program
// running. Lifted over the button, a touch presses it.
TEST_F(WebButtonTest, ATouchThatLeavesAButtonBeforeLiftingPressesNothing) {
    ASSERT_NO_FATAL_FAILURE(Type(XK_Down)); // off EXIT, so that Enter would open a demo
    KeysBecome("down ArrowDown/ArrowDown, up ArrowDown/ArrowDown");
    for (unsigned long keysym : {XK_Return, XK_Escape, XK_F1}) {
        SCOPED_TRACE(KeyButton(keysym));
        ASSERT_EQ(Touch(browser, KeyButton(keysym), "slide"), "");
        EXPECT_EQ(KeysBecome(""), "") << "no key";
        const Answer state = PageState(browser);
        EXPECT_EQ(state.at("ended"), "");
        EXPECT_EQ(state.at("fullscreen"), "");
        EXPECT_EQ(state.at("dialog"), "");
        EXPECT_EQ(HighlightedRow(CanvasPicture(browser)), 1) << "the menu as it was";
    }
    ASSERT_NO_FATAL_FAILURE(Tap(XK_Return));
    EXPECT_EQ(KeysBecome("down Enter/Enter, up Enter/Enter"), "down Enter/Enter, up Enter/Enter");
    EXPECT_TRUE(WaitForCanvas(browser, [](const Image& image) { return !ShowsMenu(image); }))
        << "a tap lifted over Enter opens the row";
}

// Each turning button says what its key turns about the object's own axes,
// worked out from the turns at the reset (x away from the viewer, y to the
// right, z up; seen from behind, as a pilot sees the nose): Down raises the
// far end, Right turns the object clockwise (its right side down), End
// swings the far end to the left.
TEST_F(WebButtonTest, EachTurningButtonSaysWhatItTurns) {
    const struct {
        unsigned long keysym;
        const char* says;
    } buttons[] = {
        {XK_Up, "Up — pitch down"},    {XK_Down, "Down — pitch up"},
        {XK_Left, "Left — roll left"}, {XK_Right, "Right — roll right"},
        {XK_End, "End — yaw left"},    {XK_Next, "Page Down — yaw right"},
    };
    for (const auto& button : buttons) {
        EXPECT_EQ(Command(browser, "{\"do\":\"eval\",\"script\":\"document.querySelector('" +
                                       KeyButton(button.keysym) +
                                       "').textContent.replace(/\\\\s+/g, ' ').trim()\"}")["value"],
                  button.says);
    }
}

// Held, a turning key repeats as a keyboard's does: one press, then repeats
// until let go, then its key-up and nothing more.
TEST_F(WebButtonTest, AHeldButtonRepeats) {
    ASSERT_EQ(Touch(browser, KeyButton(XK_Right), "start"), "");
    Sleep(1.5);
    ASSERT_EQ(Touch(browser, KeyButton(XK_Right), "end"), "");
    Sleep(0.5);
    std::istringstream events(Command(browser, kTakeKeys)["value"]);
    std::string event;
    std::vector<std::string> seen;
    while (std::getline(events, event, ','))
        seen.push_back(event[0] == ' ' ? event.substr(1) : event);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "down ArrowRight/ArrowRight");
    EXPECT_EQ(seen.back(), "up ArrowRight/ArrowRight");
    // A second and a half held, repeats after half a second: many, not one.
    EXPECT_GE(seen.size() - 2, 5u);
    for (size_t i = 1; i + 1 < seen.size(); ++i)
        EXPECT_EQ(seen[i], "down ArrowRight/ArrowRight+repeat") << i;
}

// F1 acts when the finger lifts, which is when a touch counts as a gesture:
// the browser grants full screen, as to the keyboard's F1.
TEST_F(WebButtonTest, TappedF1GivesFullScreen) {
    ASSERT_NO_FATAL_FAILURE(Tap(XK_F1));
    EXPECT_TRUE(WaitForState(browser, [](const Answer& state) {
        return state.at("fullscreen") == "screen" && state.at("canvas.width") == "640";
    })) << "full screen";
    EXPECT_EQ(FullScreenFaults(), "") << "the buttons stay with the picture";
    EXPECT_EQ(PageState(browser)["dialog"], "") << "no question";
    EXPECT_EQ(KeysBecome("down F1/F1, up F1/F1"), "down F1/F1, up F1/F1");
}

// Every turn, with and without Ctrl, by taps alone (the menu's too): the
// same pictures as the keys give, Ctrl tapped before each step.
class WebTappedRotationTest : public WebTest, public ::testing::WithParamInterface<RotationCase> {
  protected:
    WebTappedRotationTest() {
        opening.touch = true;
        byTaps = true;
    }
};

TEST_P(WebTappedRotationTest, TurnsTheWayTheKeySaysAndResetsOnReentry) {
    ASSERT_NO_FATAL_FAILURE(CheckRotation(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Page, WebTappedRotationTest, ::testing::ValuesIn(kRotations),
                         [](const ::testing::TestParamInfo<RotationCase>& param) {
                             return std::string(param.param.name);
                         });

// Ctrl held while Right is tapped three times turns about the universe's x
// axis: counter-clockwise, as Ctrl + Right typed does.
TEST_F(WebButtonTest, CtrlHeldAndRightTurnAboutTheUniversesAxis) {
    byTaps = true;
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    ASSERT_EQ(Touch(browser, KeyButton(XK_Control_L), "start"), "");
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Tap(XK_Right));
    ASSERT_EQ(Touch(browser, KeyButton(XK_Control_L), "end"), "");
    EXPECT_EQ(Shows(CubeTurned(Turn::CounterClockwise)), "");
}

// Taps quicker than a frame (down and up before the program's next frame
// takes the key): a latched Ctrl still counts for the turn, as the program
// reads Ctrl when the frame takes the key.
TEST_F(WebButtonTest, CtrlCountsForATapQuickerThanAFrame) {
    byTaps = true;
    ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubeOrtho));
    const std::string quickTaps =
        "{\"do\":\"eval\",\"script\":\"['" + KeyButton(XK_Control_L) + "', '" +
        KeyButton(XK_Right) +
        "'].forEach((selector) => { const b = document.querySelector(selector); "
        "['pointerdown', 'pointerup'].forEach((type) => b.dispatchEvent(new PointerEvent(type, "
        "{pointerId: 7, bubbles: true, cancelable: true}))); }); 0\"}";
    for (int step = 0; step < kTurnSteps; ++step) {
        ASSERT_EQ(Command(browser, quickTaps)["ok"], "true");
        ASSERT_EQ(Command(browser, "{\"do\":\"frames\",\"count\":4}")["ok"], "true");
    }
    EXPECT_EQ(Shows(CubeTurned(Turn::CounterClockwise)), "") << "as Ctrl + Right";
}

// On a wide page the canvas is shown at its own size, as before the buttons.
TEST_F(WebButtonTest, AWidePageShowsTheCanvasAtItsOwnSize) {
    EXPECT_EQ(Command(browser, "{\"do\":\"eval\",\"script\":\"(() => { const r = "
                               "document.querySelector('#stage canvas').getBoundingClientRect(); "
                               "return r.width + 'x' + r.height; })()\"}")["value"],
              "600x400");
}

// A phone's width, 360 px: the canvas scaled to the page (8 px margins:
// 344 px wide), its aspect kept; no sideways scrolling; every button in view
// and at least 44 px each way; taps of Down, Enter and Right turn the square
// as the keys do.
class WebNarrowTest : public WebButtonTest {
  protected:
    WebNarrowTest() {
        opening.width = 360;
        byTaps = true;
    }
};

const char kNarrowLayout[] =
    "{\"do\":\"eval\",\"script\":\"(() => { const faults = []; "
    "const c = document.querySelector('#stage canvas').getBoundingClientRect(); "
    "if (c.left < 0 || c.right > 360) faults.push('canvas ' + c.left + '..' + c.right); "
    "if (Math.abs(c.width / c.height - 1.5) > 0.01) faults.push('aspect ' + c.width / c.height); "
    "if (Math.round(c.width) != 344) faults.push('canvas width ' + c.width); "
    "if (document.documentElement.scrollWidth > 360) faults.push('scrolls sideways'); "
    "document.querySelectorAll('#keys button').forEach((b) => { "
    "const r = b.getBoundingClientRect(); "
    "if (r.left < 0 || r.right > 360 || r.width < 44 || r.height < 44) "
    "faults.push(b.textContent + ' ' + r.width + 'x' + r.height + ' at ' + r.left); }); "
    "return faults.join('; '); })()\"}";

TEST_F(WebNarrowTest, TapsOfDownEnterAndRightTurnTheSquare) {
    EXPECT_EQ(Command(browser, kNarrowLayout)["value"], "");
    const DemoCase square = DemoCases()[0];
    ASSERT_EQ(square.index, 1) << "the square in perspective is the first demo";
    ASSERT_NO_FATAL_FAILURE(EnterDemo(square.index)); // Down, Enter
    ASSERT_EQ(Shows(square.checks), "") << "the square at the reset";
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Tap(XK_Right));
    ASSERT_TRUE(WaitForCanvas(browser, [&](const Image& image) {
        return !FirstMismatch(image, square.checks.data(), square.checks.size()).empty();
    })) << "the square turned";
    const Image tapped = CanvasPicture(browser);
    // The same turns typed, from the reset again: the same picture.
    byTaps = false;
    ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
    ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu));
    ASSERT_NO_FATAL_FAILURE(Type(XK_Return));
    ASSERT_EQ(Shows(square.checks), "") << "the square at the reset";
    for (int step = 0; step < kTurnSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(Type(XK_Right));
    EXPECT_TRUE(WaitForCanvas(browser, [&](const Image& image) {
        return image.pixels == tapped.pixels;
    })) << "the typed turns draw what the tapped ones drew";
}

} // namespace
} // namespace e2e
