// The page's ?keys, as the native --keys: every object screen opens at the
// frame of the presses, pixel for pixel the picture of the same keys typed
// on a page without them, and Backspace takes them back one press at a
// time, each picture the one typed up to that press, the presses' line
// under the canvas shortening with it; Shift + Backspace makes a press
// again, typed quicker than a frame too.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/web/web_fixture.h"

namespace e2e {
namespace {

// Ten Ups then ten Rights, a key a press.
std::vector<unsigned long> U10R10() {
    std::vector<unsigned long> keys(10, XK_Up);
    keys.insert(keys.end(), 10, XK_Right);
    return keys;
}

// The menu's rows of the nine object screens.
constexpr int kObjectRows[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// From the menu, wherever its highlight is, into the demo of `row`.
void EnterRow(Browser& page, int row) {
    ASSERT_TRUE(WaitForCanvas(page, ShowsMenu));
    for (int moves = 0; HighlightedRow(CanvasPicture(page)) != row && moves < 11; ++moves) {
        const int was = HighlightedRow(CanvasPicture(page));
        ASSERT_EQ(TypeKey(page, XK_Down), "");
        ASSERT_TRUE(
            WaitForCanvas(page, [&](const Image& image) { return HighlightedRow(image) != was; }));
    }
    ASSERT_EQ(HighlightedRow(CanvasPicture(page)), row);
    ASSERT_EQ(TypeKey(page, XK_Return), "");
    ASSERT_TRUE(WaitForCanvas(page, [](const Image& image) { return !ShowsMenu(image); }));
}

class WebKeysTest : public WebTest {
  protected:
    WebKeysTest() { opening.query = "?keys=U10R10&frame"; }

    void TearDown() override {
        ClosePage(plain);
        WebTest::TearDown();
    }

    // The page without options, on the demo of `row`.
    void EnterPlain(int row) {
        if (plain.pid <= 0) {
            ASSERT_EQ(OpenPage(plain), "");
        }
        ASSERT_NO_FATAL_FAILURE(EnterRow(plain, row));
    }

    // The plain page's picture after each of the keys, the entry's first.
    std::vector<Image> TypedOnPlain(const std::vector<unsigned long>& keys) {
        std::vector<Image> pictures = {CanvasPicture(plain)};
        for (unsigned long key : keys) {
            EXPECT_EQ(TypeKey(plain, key), "");
            const Image before = pictures.back();
            EXPECT_TRUE(WaitForCanvas(
                plain, [&](const Image& image) { return image.pixels != before.pixels; }));
            pictures.push_back(CanvasPicture(plain));
        }
        return pictures;
    }

    // The presses' line, the page text's last.
    std::string Strip() {
        const std::string lines = PageLines();
        const size_t last = lines.rfind('\n');
        return last == std::string::npos ? lines : lines.substr(last + 1);
    }

    std::string StripBecomes(const std::string& expected) {
        std::string strip;
        WaitUntil(
            [&] {
                strip = Strip();
                return strip == expected;
            },
            10.0);
        return strip;
    }

    bool CanvasIs(const Image& expected) {
        return WaitForCanvas(browser,
                             [&](const Image& image) { return image.pixels == expected.pixels; });
    }

    void BackToMenu() {
        ASSERT_NO_FATAL_FAILURE(Type(XK_Escape));
        ASSERT_TRUE(WaitForCanvas(browser, ShowsMenu));
        ASSERT_EQ(TypeKey(plain, XK_Escape), "");
    }

    Browser plain;
};

TEST_F(WebKeysTest, EveryObjectScreenOpensAtTheKeysFrame) {
    for (int row : kObjectRows) {
        SCOPED_TRACE(row);
        ASSERT_NO_FATAL_FAILURE(EnterPlain(row));
        const std::vector<Image> typed = TypedOnPlain(U10R10());
        ASSERT_NO_FATAL_FAILURE(EnterRow(browser, row));
        EXPECT_TRUE(CanvasIs(typed.back())) << "the picture of U10 R10 typed";
        EXPECT_FALSE(CanvasPicture(browser).pixels == typed.front().pixels) << "not the reset's";
        ASSERT_NO_FATAL_FAILURE(BackToMenu());
    }
}

TEST_F(WebKeysTest, BackspaceTakesThePressesBackOneAtATime) {
    ASSERT_NO_FATAL_FAILURE(EnterPlain(kCubeOrtho));
    const std::vector<Image> typed = TypedOnPlain(U10R10());
    ASSERT_NO_FATAL_FAILURE(EnterRow(browser, kCubeOrtho));
    ASSERT_TRUE(CanvasIs(typed[20]));
    EXPECT_EQ(StripBecomes("presses\tU10 R10"), "presses\tU10 R10");
    // The strip after some of the presses are taken back.
    const struct {
        int presses;
        const char* strip;
    } strips[] = {{19, "presses\tU10 R9"},
                  {11, "presses\tU10 R"},
                  {10, "presses\tU10"},
                  {1, "presses\tU"},
                  {0, "presses\tnone"}};
    for (int presses = 19; presses >= 0; --presses) {
        ASSERT_EQ(TypeKey(browser, XK_BackSpace), "");
        EXPECT_TRUE(CanvasIs(typed[static_cast<size_t>(presses)]))
            << "the picture of the first " << presses << " presses";
        for (const auto& expected : strips) {
            if (expected.presses == presses) {
                EXPECT_EQ(StripBecomes(expected.strip), expected.strip);
            }
        }
    }
    // Nothing more to take back: the reset stays.
    ASSERT_EQ(TypeKey(browser, XK_BackSpace), "");
    EXPECT_TRUE(CanvasIs(typed[0]));
    // Shift + Backspace makes them again.
    ASSERT_NO_FATAL_FAILURE(TypeHeld(XK_BackSpace, "ShiftLeft"));
    EXPECT_TRUE(CanvasIs(typed[1]));
    ASSERT_NO_FATAL_FAILURE(TypeHeld(XK_BackSpace, "ShiftRight"));
    EXPECT_TRUE(CanvasIs(typed[2]));
    EXPECT_EQ(StripBecomes("presses\tU2"), "presses\tU2");
    EXPECT_NE(PageLines().find("\nturns 2, last: object\t"), std::string::npos) << PageLines();
    // Typed quicker than a frame: Shift down, Backspace down and up, Shift
    // up, all before the program's next frame takes Backspace. Shift still
    // counts.
    const std::string chord =
        "[['keydown', 'Shift', 'ShiftLeft', true], ['keydown', 'Backspace', 'Backspace', true], "
        "['keyup', 'Backspace', 'Backspace', true], ['keyup', 'Shift', 'ShiftLeft', false]]"
        ".forEach(([type, key, code, shift]) => (document.activeElement || "
        "document.body).dispatchEvent(new KeyboardEvent(type, {key, code, shiftKey: shift, "
        "bubbles: true, cancelable: true}))); 0";
    ASSERT_EQ(Evaluate(browser, chord), "0");
    EXPECT_TRUE(CanvasIs(typed[3])) << "a quick Shift + Backspace makes a press again";
    EXPECT_EQ(StripBecomes("presses\tU3"), "presses\tU3");
}

} // namespace
} // namespace e2e
