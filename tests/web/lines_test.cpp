// The page text under the canvas that holds what the additions print: at a
// phone's 360 px as at a desktop's width its letters are at least 12 px and
// every line is in view, under the canvas, without sideways scrolling; a
// person can select it and copy it; and it is put on the page only when the
// lines change, so a selection made stays while the picture goes on.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/web/web_fixture.h"

namespace e2e {
namespace {

struct Width {
    const char* name;
    int width; // 0: the usual desktop viewport
};

class WebLinesTest : public WebTest, public ::testing::WithParamInterface<Width> {
  protected:
    WebLinesTest() {
        opening.query = "?challenge&frame";
        opening.width = GetParam().width;
    }

    // The challenge's line and the readout's eight, on the cube.
    void EnterCube() {
        ASSERT_NO_FATAL_FAILURE(EnterDemo(kCubePerspective));
        ASSERT_TRUE(WaitUntil(
            [&] {
                const std::string lines = PageLines();
                return lines.rfind("target 1: ", 0) == 0 &&
                       lines.find("\nquaternion\t") != std::string::npos;
            },
            10.0))
            << PageLines();
    }

    double Number(const std::string& script) {
        return std::atof(Evaluate(browser, script).c_str());
    }
};

TEST_P(WebLinesTest, TheTextIsAtLeast12PxAndAllInViewUnderTheCanvas) {
    ASSERT_NO_FATAL_FAILURE(EnterCube());
    // The smallest letters any cell has.
    EXPECT_GE(Number("Math.min(...[...document.querySelectorAll('#lines span')].map((cell) => "
                     "parseFloat(getComputedStyle(cell).fontSize)))"),
              12.0);
    // Ten lines (the challenge's, the readout's eight, the presses'), none
    // cut at the side: every cell within the text's box and the box within
    // the page.
    EXPECT_EQ(Number("document.querySelectorAll('#lines div').length"), 10.0);
    EXPECT_LE(Number("Math.max(...[...document.querySelectorAll('#lines span')].map((cell) => "
                     "cell.getBoundingClientRect().right))"),
              Number("document.getElementById('lines').getBoundingClientRect().right") + 0.5);
    EXPECT_LE(Number("document.getElementById('lines').getBoundingClientRect().right"),
              Number("document.documentElement.clientWidth") + 0.5);
    EXPECT_EQ(Evaluate(browser, "document.documentElement.scrollWidth <= "
                                "document.documentElement.clientWidth"),
              "true")
        << "no sideways scrolling";
    EXPECT_GE(Number("document.getElementById('lines').getBoundingClientRect().top"),
              Number("document.getElementById('stage').getBoundingClientRect().bottom"));
}

// A selection of the whole text copies every line, cells apart by tabs, rows
// by line feeds, as the page shows them.
TEST_P(WebLinesTest, TheTextCanBeSelectedAndCopied) {
    ASSERT_NO_FATAL_FAILURE(EnterCube());
    EXPECT_NE(
        Evaluate(browser, "getComputedStyle(document.querySelector('#lines span')).userSelect"),
        "none");
    const std::string selected =
        Evaluate(browser, "(() => { const range = document.createRange(); "
                          "range.selectNodeContents(document.getElementById('lines')); "
                          "const selection = getSelection(); selection.removeAllRanges(); "
                          "selection.addRange(range); return selection.toString(); })()");
    EXPECT_NE(selected.find("target 1: 62.5 deg to go, turns 0, par 20"), std::string::npos)
        << selected;
    EXPECT_NE(selected.find("x axis\t1.000000\t0.000000\t0.000000\t|x| 1.000000000"),
              std::string::npos)
        << selected;
    EXPECT_NE(selected.find("quaternion\tw +1.0000\tx +0.0000\ty +0.0000\tz +0.0000"),
              std::string::npos)
        << selected;
}

// While the lines stay the same the page keeps the very same text, so a
// selection is not lost; a turn changes the lines and the text with them.
TEST_P(WebLinesTest, TheTextIsPutOnThePageOnlyWhenItChanges) {
    ASSERT_NO_FATAL_FAILURE(EnterCube());
    Evaluate(browser, "document.querySelector('#lines div').dataset.kept = 'yes'");
    ASSERT_EQ(Command(browser, "{\"do\":\"frames\",\"count\":20}")["ok"], "true");
    EXPECT_EQ(Evaluate(browser, "document.querySelector('#lines div').dataset.kept"), "yes")
        << "twenty frames later, the same text";
    ASSERT_NO_FATAL_FAILURE(Type(XK_Up));
    ASSERT_TRUE(
        WaitUntil([&] { return PageLines().find("turns 1, par 20") != std::string::npos; }, 10.0))
        << PageLines();
    EXPECT_EQ(Evaluate(browser, "document.querySelector('#lines div').dataset.kept"), "")
        << "a turn puts new text";
}

INSTANTIATE_TEST_SUITE_P(Widths, WebLinesTest,
                         ::testing::Values(Width{"Phone360", 360}, Width{"Desktop", 0}),
                         [](const ::testing::TestParamInfo<Width>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace e2e
