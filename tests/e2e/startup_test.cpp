// Start-up, the menu, moving the highlight and the ways the program ends.
#include <X11/keysym.h>

#include "tests/e2e/fixture.h"
#include "tests/e2e/glyph_shapes.h"

namespace e2e {
namespace {

using StartupTest = SessionTest<Kind>;

// Width of each row's label in the menu font: EXIT is short, the object
// rows long, Instructions in between.
struct LabelWidth {
    int min;
    int max;
};
LabelWidth ExpectedWidth(int index) {
    if (index == 0)
        return {20, 70};
    if (index == 10)
        return {60, 140};
    return {220, 420};
}

void ExpectMenu(const Image& image, int highlighted) {
    Point column = TextCell(kMenuColumn, 0, image.width, image.height);
    for (int i = 0; i < kMenuCount; ++i) {
        Rgb expected = i == highlighted ? colour::kYellow : colour::kGreen;
        Ink ink = TextInk(image, kMenuColumn, kMenuRows[i].row, expected);
        SCOPED_TRACE("menu row " + std::to_string(i) + " (" + kMenuRows[i].name +
                     "): " + Describe(ink));
        EXPECT_GT(ink.matching, 30);
        EXPECT_EQ(ink.matching, ink.lit) << "every lit pixel has the row's colour";
        EXPECT_NEAR(ink.left, column.x, 4.0) << "starts at column 3";
        LabelWidth width = ExpectedWidth(i);
        EXPECT_GE(ink.right - ink.left, width.min);
        EXPECT_LE(ink.right - ink.left, width.max);
    }
    for (int row : {5, 9, 13, 17, 19, 20, 21}) {
        EXPECT_EQ(TextInk(image, 0, row, colour::kBlack).lit, 0)
            << "text row " << row << " is empty";
    }
    for (int row : kHelpRows) {
        Ink ink = TextInk(image, kMenuColumn, row, colour::kWhite);
        SCOPED_TRACE("help row " + std::to_string(row) + ": " + Describe(ink));
        EXPECT_GT(ink.matching, 50);
        EXPECT_EQ(ink.matching, ink.lit);
        EXPECT_NEAR(ink.left, column.x, 4.0);
        EXPECT_GE(ink.right - ink.left, 150);
    }
}

TEST_P(StartupTest, OpensItsWindowAtTheOriginWithTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(WindowTitle(session.screen, session.window), kTitle);
    Rect client = ClientArea(session);
    EXPECT_EQ(client.width, 600);
    EXPECT_EQ(client.height, 400);
    // The outer corner is at the origin, so the client area starts within the
    // frame's width and title bar (none at all without a window manager).
    EXPECT_GE(client.x, 0);
    EXPECT_LE(client.x, 8);
    EXPECT_GE(client.y, 0);
    EXPECT_LE(client.y, 40);
    ExpectMenu(Picture(session), 0);
}

// The object rows are laid out in three fields padded with spaces, so the
// words stand apart. Wine's glyph lists for blank characters do not move the
// raster position on, so under Wine the words run together; that is Wine's
// doing (the same program spaces them on Windows), and this checks it so a
// change in either shows.
TEST_P(StartupTest, ObjectRowsAreSpacedIntoFields) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Image image = Picture(session);
    for (int i = 1; i <= 9; ++i) {
        Ink ink = TextInk(image, kMenuColumn, kMenuRows[i].row, colour::kGreen);
        SCOPED_TRACE("menu row " + std::to_string(i) + ": " + Describe(ink));
        if (GetParam() == Kind::Native) {
            EXPECT_GE(ink.widestGap, 18) << "a run of padding spaces";
        } else {
            EXPECT_LE(ink.widestGap, 10) << "no spaces drawn under Wine";
        }
    }
}

// The menu's first lines read glyph by glyph: the text a person reads, not
// upside down, mirrored, off its baseline or drawn as blocks.
TEST_P(StartupTest, TheMenuTextHasTheFontsShapes) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Image image = Picture(session);
    for (const ShapedLine& line : kMenuShapedLines) {
        for (const std::string& fault : GlyphShapeFaults(image, line))
            ADD_FAILURE() << fault;
    }
}

TEST_P(StartupTest, ArrowsMoveTheHighlightAndWrapAround) {
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Move {
        unsigned long key;
        bool ctrl;
        int expected;
    };
    // Ctrl is not consulted on the menu: Ctrl+arrow is the arrow.
    const Move moves[] = {{XK_Up, false, 10}, {XK_Down, false, 0}, {XK_Down, false, 1},
                          {XK_Down, true, 2}, {XK_Up, true, 1},    {XK_Up, false, 0},
                          {XK_Up, true, 10},  {XK_Down, true, 0}};
    for (const Move& move : moves) {
        SCOPED_TRACE(std::string(move.ctrl ? "Ctrl+" : "") + XKeysymToString(move.key) +
                     " to row " + std::to_string(move.expected));
        ASSERT_TRUE(TypeAndWaitChange(session, move.key, move.ctrl));
        Image image = Picture(session);
        ASSERT_EQ(HighlightedRow(image), move.expected);
    }
    ExpectMenu(Picture(session), 0);
}

TEST_P(StartupTest, EnterOnExitEnds) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Type(session, XK_Return);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

TEST_P(StartupTest, EscOnTheMenuEndsFromAnyRow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(SelectRow(session, 2), "");
    Type(session, XK_Escape);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

TEST_P(StartupTest, ClosingTheWindowEnds) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SendDeleteWindow(session.screen, session.window);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

TEST_P(StartupTest, ClosingTheWindowOnADemoEnds) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(EnterDemo(session, 8), "");
    SendDeleteWindow(session.screen, session.window);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, StartupTest, ::testing::Values(Kind::Native, Kind::Wine),
                         KindParamName);

} // namespace
} // namespace e2e
