/*
 * Checks on-screen text against recording fakes for GL and GDI: glyph lists are built from a font,
 * a cursor is placed on a grid, and strings are printed through the lists. The fixtures open a
 * window first, and PrintTest also builds the lists and clears the log, so its tests start with an
 * empty one. The call log tells what was requested and in which order, while the FakeGl state
 * tells what came of it. Building sets fontBase, which printing and freeing then rely on.
 */
#include "platform/text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"
#include "tests/unit/text_window.h"

namespace {

// The log keeps arguments as doubles, so a handle must be converted the same way before it can be
// compared with one.
double Number(const void* handle) {
    return static_cast<double>(reinterpret_cast<std::uintptr_t>(handle));
}

class TextTest : public testing::Test {
  protected:
    // Tests on this fixture compare the whole log without clearing it, so opening the window has
    // to leave it empty.
    void SetUp() override {
        OpenWindowForText();
        TestDC = DisplayWindow.hDC;
    }

    HDC TestDC = nullptr;
};

// A context with the glyph lists built, and the log started afresh.
class PrintTest : public TextTest {
  protected:
    // The base set-up must run first because it supplies TestDC. Clearing comes last and drops
    // only the log: the lists stay built.
    void SetUp() override {
        TextTest::SetUp();
        BuildTextFont(TestDC);
        ClearCallLog();
    }

    // Collects the glyphs that were really drawn, not the bytes sent, so a byte with no list
    // behind it is absent here.
    std::string DrawnText() const {
        std::string text;
        for (const FakeGlyphDraw& glyph : FakeGl().glyphs) {
            text += static_cast<char>(glyph.code);
        }
        return text;
    }
};

TEST_F(TextTest, BuildsNinetySixGlyphListsFromTheFont) {
    BuildTextFont(TestDC);
    // The order matters: wglUseFontBitmapsA reads whichever font is selected in the DC, and the
    // second SelectObject puts the old font back, because a font must not be deleted while it is
    // selected.
    EXPECT_EQ(CallNames(),
              (std::vector<std::string>{"glGenLists", "CreateFontA", "SelectObject",
                                        "wglUseFontBitmapsA", "SelectObject", "DeleteObject"}));
    EXPECT_EQ(CallsNamed("glGenLists")[0].args, std::vector<double>{96});
    ASSERT_NE(fontBase, 0u);

    const RecordedCall font = CallsNamed("CreateFontA")[0];
    // A negative height asks for a character height of 18 units, not a cell height.
    EXPECT_EQ(font.args, (std::vector<double>{-18, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                                              OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                              ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE}));
    EXPECT_EQ(font.text, "Times New Roman");

    ASSERT_NE(LastFontMade(), nullptr);
    const double handle = Number(LastFontMade());
    const std::vector<RecordedCall> selects = CallsNamed("SelectObject");
    EXPECT_EQ(selects[0].args, (std::vector<double>{Number(TestDC), handle}));
    const RecordedCall bitmaps = CallsNamed("wglUseFontBitmapsA")[0];
    EXPECT_EQ(bitmaps.args, (std::vector<double>{Number(TestDC), 32, 96, double(fontBase)}));
    EXPECT_EQ(bitmaps.text, "Times New Roman");

    // List numbers run in step with the codes from 32 up: 'A' is 65, so its list is fontBase + 33.
    for (GLuint code = 32; code < 128; ++code) {
        const FakeDisplayList& list = FakeGl().lists.at(fontBase + code - 32);
        EXPECT_EQ(list.glyphCode, static_cast<int>(code));
        EXPECT_EQ(list.font, static_cast<std::uintptr_t>(handle));
    }
    EXPECT_EQ(FakeGl().lists.size(), 96u);
}

// Every open of the window builds the lists with a new font: none may be left behind.
TEST_F(TextTest, LeavesNoFontAliveAndTheDCsFontInPlace) {
    const int before = FontsMade(); // the display window's own open made one
    for (int open = 0; open < 3; ++open) {
        BuildTextFont(TestDC);
        // Already zero before FreeTextFont: the lists hold their own bitmaps and do not need the
        // font any more.
        EXPECT_EQ(compat::null::LiveFontCount(), 0);
        EXPECT_EQ(compat::null::FontOf(TestDC), compat::null::StockFont());
        FreeTextFont();
    }
    EXPECT_EQ(FontsMade() - before, 3);
}

TEST_F(TextTest, FreeDeletesTheListsAndARebuildReplacesTheBase) {
    BuildTextFont(TestDC);
    const GLuint first = fontBase;
    ClearCallLog();
    FreeTextFont();
    EXPECT_EQ(CallNames(), std::vector<std::string>{"glDeleteLists"});
    EXPECT_EQ(CallsNamed("glDeleteLists")[0].args, (std::vector<double>{double(first), 96}));
    EXPECT_TRUE(FakeGl().lists.empty());
    // Freeing leaves the old number in fontBase, so a nonzero value does not prove that the lists
    // exist.
    EXPECT_EQ(fontBase, first);

    BuildTextFont(TestDC);
    EXPECT_NE(fontBase, first);
    EXPECT_EQ(FakeGl().lists.size(), 96u);
}

// A grid cell and its expected raster position. Columns are a sixth of a unit apart from -6.5 and
// rows five twelfths down from 5.5, so column 3, row 24 gives -6.5 + 0.5 = -6.0 and 5.5 - 10 =
// -4.5.
struct CursorCase {
    int32_t column;
    int32_t row;
    float x;
    float y;
};

// Rounded once from double: single-precision arithmetic would give (-0.5,
// 0.5) and (-5.3333330, -2.0) in the last two cases.
const CursorCase CursorCases[] = {
    {0, 0, -6.5f, 5.5f},
    {3, 24, -6.0f, -4.5f},
    {36, 12, -0x1.fffff4p-2f, 0x1.000004p-1f},
    {7, 18, -0x1.555556p+2f, -0x1.fffffcp+0f},
};

void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << "column " << c.column << ", row " << c.row;
}

class CursorTest : public TextTest, public testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTest, MapsTheGridToTheExactRasterPosition) {
    SetTextCursor(GetParam().column, GetParam().row);
    ASSERT_EQ(CallNames(), std::vector<std::string>{"glRasterPos2f"});
    ASSERT_EQ(FakeGl().rasterPositions.size(), 1u);
    // Exact equality is deliberate: a tolerance would hide the last-bit differences that the cases
    // are there to catch.
    EXPECT_EQ(FakeGl().rasterPositions[0].x, GetParam().x);
    EXPECT_EQ(FakeGl().rasterPositions[0].y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Grid, CursorTest, testing::ValuesIn(CursorCases),
                         [](const testing::TestParamInfo<CursorCase>& param) {
                             return "Column" + std::to_string(param.param.column) + "Row" +
                                    std::to_string(param.param.row);
                         });

TEST_F(PrintTest, NullDrawsNothingAndChangesNothing) {
    // The 7 is a marker that differs from the base PrintText would set, so a changed or unrestored
    // base shows.
    glListBase(7);
    SetTextCursor(2, 3);
    ClearCallLog();
    PrintText(nullptr);
    EXPECT_TRUE(CallLog().empty());
    EXPECT_EQ(FakeGl().listBase, 7u);
    EXPECT_EQ(FakeGl().rasterAdvance, 0);
}

TEST_F(PrintTest, OneCallOfTheLinesBytesWithTheListBaseRestored) {
    glListBase(7);
    ClearCallLog();
    PrintText("Yaw: End");
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"glPushAttrib", "glListBase", "glCallLists",
                                                     "glPopAttrib"}));
    EXPECT_EQ(CallsNamed("glPushAttrib")[0].args, std::vector<double>{GL_LIST_BIT});
    // With this base a byte's own code selects its list: 'Y' is 89, giving fontBase + 57. For a
    // fontBase below 32 the unsigned subtraction wraps, and adding the code wraps it back.
    EXPECT_EQ(CallsNamed("glListBase")[0].args, std::vector<double>{double(fontBase - 32)});
    const RecordedCall call = CallsNamed("glCallLists")[0];
    EXPECT_EQ(call.args, (std::vector<double>{8, GL_UNSIGNED_BYTE}));
    EXPECT_EQ(call.text, "Yaw: End");
    EXPECT_EQ(DrawnText(), "Yaw: End");
    EXPECT_EQ(FakeGl().glyphs[0].list, fontBase + ('Y' - 32));
    EXPECT_EQ(FakeGl().listBase, 7u);
    EXPECT_EQ(FakeGl().errors, 0);
}

TEST_F(PrintTest, EmptyTextDrawsNothing) {
    PrintText("");
    // Unlike null, an empty string still goes through the whole call sequence, with a count of 0,
    // and the attribute stack must end balanced.
    EXPECT_EQ(CallsNamed("glCallLists").at(0).args, (std::vector<double>{0, GL_UNSIGNED_BYTE}));
    EXPECT_TRUE(FakeGl().glyphs.empty());
    EXPECT_TRUE(FakeGl().attribStack.empty());
}

TEST_F(PrintTest, SecondPrintContinuesTheLine) {
    SetTextCursor(0, 3);
    PrintText("Roll");
    PrintText(": Left");
    EXPECT_EQ(DrawnText(), "Roll: Left");
    for (std::size_t i = 0; i < FakeGl().glyphs.size(); ++i) {
        // The raster start stays at the cursor while the advance counts glyphs, so the ':' opening
        // the second print has advance 4.
        EXPECT_EQ(FakeGl().glyphs[i].advance, static_cast<int>(i));
        EXPECT_EQ(FakeGl().glyphs[i].raster.x, -6.5f);
    }
}

TEST_F(PrintTest, BytesWithoutAGlyphDrawNothingAndDoNotAdvance) {
    SetTextCursor(0, 3);
    // 0x1f and 0x80 lie just outside the codes 32 to 127. The literal is split because a hex
    // escape would otherwise take in the following 'b' or 'c' as another digit.
    PrintText("a\x1f"
              "b\x80"
              "c");
    EXPECT_EQ(CallsNamed("glCallLists")[0].args[0], 5);
    EXPECT_EQ(DrawnText(), "abc");
    EXPECT_EQ(FakeGl().glyphs[2].advance, 2);
}

// The raster colour is taken at the cursor, so a later colour does not count.
TEST_F(PrintTest, TextTakesTheColourInForceAtTheCursor) {
    glColor3f(0.0f, 1.0f, 0.0f);
    SetTextCursor(0, 3);
    glColor3f(0.0f, 0.0f, 1.0f);
    PrintText("Pitch");
    ASSERT_EQ(FakeGl().glyphs.size(), 5u);
    for (const FakeGlyphDraw& glyph : FakeGl().glyphs) {
        EXPECT_EQ(glyph.raster.red, 0.0f);
        EXPECT_EQ(glyph.raster.green, 1.0f);
        EXPECT_EQ(glyph.raster.blue, 0.0f);
    }
}

TEST_F(PrintTest, FormatsItsValues) {
    PrintText("%s %d", "row", 24);
    EXPECT_EQ(CallsNamed("glCallLists")[0].text, "row 24");
}

// No caller prints a line this long; it is cut to the buffer, never overrun.
TEST_F(PrintTest, LineLongerThanTheBufferIsCut) {
    const std::string line(300, 'W');
    PrintText("%s", line.c_str());
    const RecordedCall call = CallsNamed("glCallLists")[0];
    // The count sent is that of the cut text: of 300 bytes, 255 remain and 45 are dropped.
    EXPECT_EQ(call.args[0], 255);
    EXPECT_EQ(call.text, std::string(255, 'W'));
}

TEST_F(PrintTest, NothingIsDrawnOnceTheListsAreFreed) {
    FreeTextFont();
    PrintText("EXIT");
    // The call is still made after freeing; GL ignores list numbers that are undefined, so no
    // glyph results.
    EXPECT_EQ(CallsNamed("glCallLists").size(), 1u);
    EXPECT_TRUE(FakeGl().glyphs.empty());
}

} // namespace
