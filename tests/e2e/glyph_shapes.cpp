#include "tests/e2e/glyph_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/support/session/picture.h"

namespace e2e {

namespace {

// At 18 pixels to the em the serif's capitals stand 12 rows high (rows -11
// to 0), its small letters 8 (-7 to 0), and its descenders reach 4 rows
// below the baseline. Stems are two pixels wide, hairlines and serifs one.
const GlyphShape kShapes[] = {
    // Three bars: the top, the middle (row -6) and the foot, each ending
    // in a serif; the stem down the left.
    {'E',
     -11,
     0,
     {
         "#########.",
         "..##....#.",
         "..##....#.",
         "..##......",
         "..##...#..",
         "..######..",
         "..##...#..",
         "..##......",
         "..##......",
         "..##.....#",
         "..##.....#",
         "##########",
     }},
    // The thick stroke falls from the top left, the hairline from the top
    // right; they cross at rows -7 to -5.
    {'X',
     -11,
     0,
     {
         "#####..####.",
         "..##....#...",
         "..###..#....",
         "...##..#....",
         "....###.....",
         "....###.....",
         "....###.....",
         "....#.##....",
         "...#..###...",
         "..#....##...",
         ".#......##..",
         "###...######",
     }},
    {'I',
     -11,
     0,
     {
         "######",
         "..##..",
         "..##..",
         "..##..",
         "..##..",
         "..##..",
         "..##..",
         "..##..",
         "..##..",
         "..##..",
         "..##..",
         "######",
     }},
    // The bar lit across the whole top row with a serif down at each end,
    // the stem in the middle two columns, a short foot.
    {'T',
     -11,
     0,
     {
         "##########",
         "#...##...#",
         "#...##...#",
         "....##....",
         "....##....",
         "....##....",
         "....##....",
         "....##....",
         "....##....",
         "....##....",
         "....##....",
         "..######..",
     }},
    // The spine runs from the upper left down to the lower right.
    {'S',
     -11,
     0,
     {
         "..#####.",
         "##....#.",
         "##....#.",
         "##......",
         "####....",
         ".#####..",
         "...####.",
         ".....###",
         "......##",
         "#.....##",
         "#....##.",
         "######..",
     }},
    // A bowl on the left, the stem on the right going on four rows below
    // the baseline to a foot.
    {'q',
     -7,
     4,
     {
         ".######.",
         ".##..##.",
         "##...##.",
         "##...##.",
         "##...##.",
         "##...##.",
         "###..##.",
         ".######.",
         ".....##.",
         ".....##.",
         ".....##.",
         "....####",
     }},
    {'u',
     -7,
     0,
     {
         "###..###.",
         ".##...##.",
         ".##...##.",
         ".##...##.",
         ".##...##.",
         ".##...##.",
         ".##...##.",
         "..#######",
     }},
    {'a',
     -7,
     0,
     {
         ".####..",
         ".#..##.",
         "....##.",
         ".#####.",
         "##..##.",
         "##..##.",
         "##..##.",
         ".######",
     }},
    {'r',
     -7,
     0,
     {
         "###.##",
         ".###.#",
         ".##...",
         ".##...",
         ".##...",
         ".##...",
         ".##...",
         "####..",
     }},
    // The bar across the middle of the bowl, open at the lower right.
    {'e',
     -7,
     0,
     {
         ".####.",
         "##..##",
         "##..##",
         "######",
         "##....",
         "##....",
         "###...",
         ".#####",
     }},
    // The bowl on the upper half, closed at row -5.
    {'P',
     -11,
     0,
     {
         "########..",
         "..##...##.",
         "..##....##",
         "..##....##",
         "..##....##",
         "..##...##.",
         "..######..",
         "..##......",
         "..##......",
         "..##......",
         "..##......",
         "######....",
     }},
    {'o',
     -7,
     0,
     {
         ".#####.",
         ".#..##.",
         "##...##",
         "##...##",
         "##...##",
         "##...##",
         ".#..##.",
         ".#####.",
     }},
    {'l',
     -11,
     0,
     {
         "###.",
         ".##.",
         ".##.",
         ".##.",
         ".##.",
         ".##.",
         ".##.",
         ".##.",
         ".##.",
         ".##.",
         ".##.",
         "####",
     }},
    // Two arms meeting at the baseline; the tail goes on down to the left,
    // four rows below it.
    {'y',
     -7,
     4,
     {
         "####..###",
         ".##....#.",
         "..##..#..",
         "..##..#..",
         "..####...",
         "...###...",
         "...###...",
         "....#....",
         "....#....",
         "...#.....",
         "#..#.....",
         "###......",
     }},
    // The ear above the small letters' top, the upper bowl, and the loop
    // below the baseline.
    {'g',
     -8,
     4,
     {
         "......#.",
         ".#####..",
         "##..##..",
         "##..##..",
         "##..##..",
         "##..##..",
         ".####...",
         "##......",
         ".######.",
         ".#....##",
         "##....##",
         "##...###",
         ".#####..",
     }},
    {'n',
     -7,
     0,
     {
         "#######..",
         ".##...##.",
         ".##...##.",
         ".##...##.",
         ".##...##.",
         ".##...##.",
         ".##...##.",
         "####.####",
     }},
};

int ShapeWidth(const GlyphShape& shape) {
    return static_cast<int>(std::strlen(shape.rows[0]));
}

bool ShapeInk(const GlyphShape& shape, int x, int y) {
    const int row = y - shape.top;
    if (x < 0 || x >= ShapeWidth(shape) || row < 0 || row >= static_cast<int>(shape.rows.size()))
        return false;
    return shape.rows[static_cast<size_t>(row)][x] == '#';
}

// The rows a line's glyphs may reach: the tallest capital and accent above,
// the descenders below.
constexpr int kBandTop = -14;
constexpr int kBandBottom = 5;

bool InkAt(const Image& image, int x, int y) {
    const Rgb p = At(image, x, y);
    return p.r >= 0 && Lit(p);
}

// Whether the other picture has ink on (x, y) or next to it.
template <typename Ink> bool OnOrNext(const Ink& ink, int x, int y) {
    return ink(x, y) || ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1);
}

std::string Drawn(const Image& image, int left, int width, int baseline) {
    std::string out;
    for (int y = kBandTop; y <= kBandBottom; ++y) {
        out += "\n    ";
        for (int x = left; x < left + width; ++x)
            out += InkAt(image, x, baseline + y) ? '#' : '.';
        if (y == 0)
            out += "  <- baseline";
    }
    return out;
}

} // namespace

const GlyphShape* FindGlyphShape(char letter) {
    for (const GlyphShape& shape : kShapes) {
        if (shape.letter == letter)
            return &shape;
    }
    return nullptr;
}

const ShapedLine kMenuShapedLines[2] = {
    {3, 4, "EXIT"},
    {3, 6, "SquarePolygon"},
};

std::vector<std::string> GlyphShapeFaults(const Image& image, const ShapedLine& line) {
    std::vector<std::string> faults;
    const Point cell = TextCell(line.column, line.row, image.width, image.height);
    const int baseline = static_cast<int>(std::floor(cell.y));
    auto columnInked = [&](int x) {
        for (int y = kBandTop; y <= kBandBottom; ++y) {
            if (InkAt(image, x, baseline + y))
                return true;
        }
        return false;
    };
    int x = static_cast<int>(std::floor(cell.x)) - 4;
    for (const char* letter = line.letters; *letter != '\0'; ++letter) {
        const std::string name = std::string("'") + *letter + "' of \"" + line.letters +
                                 "\" (row " + std::to_string(line.row) + ")";
        const GlyphShape* shape = FindGlyphShape(*letter);
        if (shape == nullptr) {
            faults.push_back(name + ": no shape in the table");
            return faults;
        }
        while (x < image.width && !columnInked(x))
            ++x;
        if (x >= image.width) {
            faults.push_back(name + ": no ink where it should be");
            return faults;
        }
        const int width = ShapeWidth(*shape);
        auto seen = [&](int gx, int gy) {
            return gx >= 0 && gx < width && gy >= kBandTop && gy <= kBandBottom &&
                   InkAt(image, x + gx, baseline + gy);
        };
        auto table = [&](int gx, int gy) { return ShapeInk(*shape, gx, gy); };
        int top = kBandBottom + 1;
        int bottom = kBandTop - 1;
        int seenInk = 0, seenNearTable = 0, tableInk = 0, tableNearSeen = 0;
        for (int gy = kBandTop; gy <= kBandBottom; ++gy) {
            for (int gx = 0; gx < width; ++gx) {
                if (seen(gx, gy)) {
                    top = std::min(top, gy);
                    bottom = std::max(bottom, gy);
                    ++seenInk;
                    seenNearTable += OnOrNext(table, gx, gy);
                }
                if (table(gx, gy)) {
                    ++tableInk;
                    tableNearSeen += OnOrNext(seen, gx, gy);
                }
            }
        }
        std::string wrong;
        if (top != shape->top || bottom != shape->bottom) {
            wrong = "ink on rows " + std::to_string(top) + " to " + std::to_string(bottom) +
                    " of the baseline, not " + std::to_string(shape->top) + " to " +
                    std::to_string(shape->bottom);
        } else if (10 * tableNearSeen < 9 * tableInk) {
            wrong = std::to_string(tableInk - tableNearSeen) + " of the table's " +
                    std::to_string(tableInk) + " inked pixels have no ink on or next to them";
        } else if (10 * seenNearTable < 9 * seenInk) {
            wrong = std::to_string(seenInk - seenNearTable) + " of the " + std::to_string(seenInk) +
                    " inked pixels seen are nowhere near the table's";
        }
        if (!wrong.empty())
            faults.push_back(name + ": " + wrong + "; seen:" + Drawn(image, x, width, baseline));
        x += width;
    }
    return faults;
}

} // namespace e2e
