// The shapes of the program's text: a few glyphs of its font (the serif
// that "Times New Roman" resolves to, 18 pixels to the em) drawn out by hand
// as bitmaps, and the menu's first lines read off a picture glyph by glyph
// against them. The desktop programs' and the web page's tests share it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/session/grab.h"

namespace e2e {

// One glyph's ink, top row first: '#' lit, '.' not. `top` and `bottom` are
// the first and last ink rows counted from the baseline's pixel row (the row
// a capital's foot stands on), upwards negative: a descender's bottom is
// positive. The first and last columns hold ink.
struct GlyphShape {
    char letter;
    int top;
    int bottom;
    std::vector<const char*> rows;
};
const GlyphShape* FindGlyphShape(char letter);

// A line of text to read: its grid row and column and its letters, blanks
// left out (the blanks' advance is no part of a glyph's shape).
struct ShapedLine {
    int column;
    int row;
    const char* letters;
};
extern const ShapedLine kMenuShapedLines[2];

// What is wrong with the glyphs of the line in the picture, one text per
// fault, each with the ink seen drawn out; empty when every glyph has its
// shape. A glyph's first column is the first inked one after the glyph
// before it; its ink must reach exactly the rows the table gives, and its
// shape may differ from the table's only as much as two rasterisers do: at
// least 90% of the table's ink lies on or next to ink seen, and at least 90%
// of the ink seen lies on or next to the table's.
std::vector<std::string> GlyphShapeFaults(const Image& image, const ShapedLine& line);

} // namespace e2e
