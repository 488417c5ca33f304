// The glyph reader itself, on pictures drawn here: the table's own glyphs
// pass, and so do glyphs a rasteriser drew a little bolder; glyphs upside
// down, mirrored, a row too low or drawn as solid blocks do not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/e2e/glyph_shapes.h"
#include "tests/support/session/picture.h"

namespace e2e {
namespace {

enum class Drawing { AsTheTable, Bolder, UpsideDown, Mirrored, RowLower, Blocks };

// Draws the line's glyphs from the table, two blank columns apart, white on
// black, changed as `drawing` says.
Image DrawLine(const ShapedLine& line, Drawing drawing) {
    Image image;
    image.width = 600;
    image.height = 400;
    image.pixels.assign(600 * 400, Rgb{});
    const Point cell = TextCell(line.column, line.row, image.width, image.height);
    const int baseline = static_cast<int>(std::floor(cell.y)) + (drawing == Drawing::RowLower);
    int left = static_cast<int>(std::floor(cell.x));
    for (const char* letter = line.letters; *letter != '\0'; ++letter) {
        const GlyphShape* shape = FindGlyphShape(*letter);
        const int width = static_cast<int>(std::strlen(shape->rows[0]));
        const int height = static_cast<int>(shape->rows.size());
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                const int fromRow = drawing == Drawing::UpsideDown ? height - 1 - row : row;
                const int fromX = drawing == Drawing::Mirrored ? width - 1 - x : x;
                bool ink = shape->rows[static_cast<size_t>(fromRow)][fromX] == '#';
                if (drawing == Drawing::Blocks)
                    ink = true;
                if (drawing == Drawing::Bolder && x > 0)
                    ink = ink || shape->rows[static_cast<size_t>(row)][x - 1] == '#';
                const int y = baseline + shape->top + row;
                if (ink)
                    image.pixels[static_cast<size_t>(y * image.width + left + x)] =
                        Rgb{255, 255, 255};
            }
        }
        left += width + 2;
    }
    return image;
}

struct DrawingCase {
    const char* name;
    Drawing drawing;
    bool passes;
};
void PrintTo(const DrawingCase& drawing, std::ostream* out) {
    *out << drawing.name;
}
class GlyphReader : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(GlyphReader, TellsTheFontsShapesFromWrongOnes) {
    for (const ShapedLine& line : kMenuShapedLines) {
        SCOPED_TRACE(line.letters);
        const std::vector<std::string> faults =
            GlyphShapeFaults(DrawLine(line, GetParam().drawing), line);
        if (GetParam().passes) {
            for (const std::string& fault : faults)
                ADD_FAILURE() << fault;
        } else {
            EXPECT_FALSE(faults.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, GlyphReader,
                         ::testing::Values(DrawingCase{"AsTheTable", Drawing::AsTheTable, true},
                                           DrawingCase{"Bolder", Drawing::Bolder, true},
                                           DrawingCase{"UpsideDown", Drawing::UpsideDown, false},
                                           DrawingCase{"Mirrored", Drawing::Mirrored, false},
                                           DrawingCase{"RowLower", Drawing::RowLower, false},
                                           DrawingCase{"Blocks", Drawing::Blocks, false}),
                         [](const ::testing::TestParamInfo<DrawingCase>& param) {
                             return std::string(param.param.name);
                         });

// Each glyph on its own: the ones a person would see to be wrong alone
// (not the E upside down, nor the g, which look much the same) are caught.
TEST(GlyphReader, EachLetterUpsideDownOrMirroredIsCaught) {
    const struct {
        const char* letters;
        Drawing drawing;
    } cases[] = {
        {"T", Drawing::UpsideDown}, {"y", Drawing::UpsideDown}, {"P", Drawing::UpsideDown},
        {"q", Drawing::UpsideDown}, {"E", Drawing::Mirrored},   {"S", Drawing::Mirrored},
        {"P", Drawing::Mirrored},   {"q", Drawing::Mirrored},   {"y", Drawing::Blocks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        const ShapedLine line{3, 6, c.letters};
        EXPECT_EQ(GlyphShapeFaults(DrawLine(line, c.drawing), line).size(), 1u);
    }
}

} // namespace
} // namespace e2e
