// The axes figure: the object's own axes from its origin in the screen's
// projection, out to 1.5 times its farthest vertex, each over a black edge
// and labelled at its tip; an axis seen end-on a dot; the universe's axes
// small and fixed in the lower-left corner.
#include "engine/axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/frame.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"
#include "tests/unit/printed_text.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// One pixel of the 400-row picture on the drawing plane: 12 tan(22.5) / 400.
const double Pixel = 12.0 * std::tan(22.5 * Pi / 180.0) / 400.0;

struct Colour {
    float red;
    float green;
    float blue;
};
constexpr Colour Blue = {0.0f, 0.0f, 1.0f};
constexpr Colour Green = {0.0f, 1.0f, 0.0f};
constexpr Colour Red = {1.0f, 0.0f, 0.0f};
constexpr Colour Black = {0.0f, 0.0f, 0.0f};

bool Is(const FakePrimitive& p, const Colour& c) {
    return p.red == c.red && p.green == c.green && p.blue == c.blue;
}

// The primitives of one mode and colour, with their places in the fake's list.
std::vector<size_t> Find(GLenum mode, const Colour& colour) {
    std::vector<size_t> found;
    const std::vector<FakePrimitive>& all = FakeGl().primitives;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].mode == mode && Is(all[i], colour)) {
            found.push_back(i);
        }
    }
    return found;
}

const FakePrimitive& At(size_t i) {
    return FakeGl().primitives[i];
}

// The one line of a colour, from (x0, y0) to (x1, y1).
void ExpectLine(const Colour& colour, double x0, double y0, double x1, double y1) {
    const std::vector<size_t> lines = Find(GL_LINES, colour);
    ASSERT_EQ(lines.size(), 1u);
    const FakePrimitive& p = At(lines[0]);
    ASSERT_EQ(p.vertices.size(), 2u);
    EXPECT_NEAR(p.vertices[0].first, x0, 1e-5);
    EXPECT_NEAR(p.vertices[0].second, y0, 1e-5);
    EXPECT_NEAR(p.vertices[1].first, x1, 1e-5);
    EXPECT_NEAR(p.vertices[1].second, y1, 1e-5);
}

// A black line one pixel to either side of the coloured one, drawn before it.
void ExpectBlackEdge(const Colour& colour) {
    const std::vector<size_t> lines = Find(GL_LINES, colour);
    ASSERT_EQ(lines.size(), 1u);
    const FakePrimitive& line = At(lines[0]);
    const double dx = double(line.vertices[1].first) - line.vertices[0].first;
    const double dy = double(line.vertices[1].second) - line.vertices[0].second;
    const double length = std::sqrt(dx * dx + dy * dy);
    bool left = false;
    bool right = false;
    for (const size_t i : Find(GL_LINES, Black)) {
        const FakePrimitive& edge = At(i);
        // Its distance from the coloured line, across it.
        const double across = ((double(edge.vertices[0].first) - line.vertices[0].first) * -dy +
                               (double(edge.vertices[0].second) - line.vertices[0].second) * dx) /
                              length;
        if (i < lines[0] && std::fabs(across - Pixel) < 0.3 * Pixel) {
            left = true;
        }
        if (i < lines[0] && std::fabs(across + Pixel) < 0.3 * Pixel) {
            right = true;
        }
    }
    EXPECT_TRUE(left && right) << "a black line a pixel off on both sides, under the line";
}

// The coloured printing of a letter (not its black edge).
PrintedLine Letter(const char* text, const Colour& colour) {
    PrintedLine found = {};
    int count = 0;
    for (const PrintedLine& line : PrintedLines()) {
        if (line.text == text && line.red == colour.red && line.green == colour.green &&
            line.blue == colour.blue) {
            found = line;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << text;
    return found;
}

// The letter's glyph starts at its raster position and is about 9 pixels
// wide and high: its middle.
double LetterMiddleX(const PrintedLine& line) {
    return line.x + 4.5 * Pixel;
}
double LetterMiddleY(const PrintedLine& line) {
    return line.y + 4.5 * Pixel;
}

// Ten steps about one axis by hand: the step's angle atan(2558 / 32668) ten
// times, each step shrinking by |(32668 + 2558 i) / 32768|.
double TenSteps(double (*f)(double)) {
    const double angle = std::atan2(2558.0, 32668.0);
    const double shrink = std::sqrt(32668.0 * 32668.0 + 2558.0 * 2558.0) / 32768.0;
    return std::pow(shrink, 10) * f(10 * angle);
}

void PressUp(int times) {
    for (int i = 0; i < times; ++i) {
        PitchObject(RotationStep.cosStep, -RotationStep.sinStep);
    }
}

class AxesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetFakeGl();
        ClearCallLog();
        ResetPipelineState();
        ResetOrientation();
        currentModel = CubeModel;
        Placement = Vec3f{800.0f, 0.0f, 0.0f};
    }
};

// 1.5 times the farthest vertex: the Square's corners lie 141.42 out, the
// Cube's 173.21, the Airplane's nose 288.
TEST_F(AxesTest, EachAxisReachesOneAndAHalfTimesTheFarthestVertex) {
    EXPECT_EQ(AxisReach(ModelTable[SquareModel]), 212);
    EXPECT_EQ(AxisReach(ModelTable[CubeModel]), 260);
    EXPECT_EQ(AxisReach(ModelTable[AirplaneModel]), 432);
}

// At the reset the cube's y and z axes reach 260 to the right and up at
// depth 800: 260 / 800 * 6 = 1.95 on the plane. x points away, so shows as a
// blue dot at the centre, over the lines that start there.
TEST_F(AxesTest, AtTheResetYRunsRightZUpAndXIsADot) {
    DrawModelAxes(UnitVectorFrame, Projection::Perspective, AxisLine::Solid);
    ExpectLine(Green, 0.0, 0.0, 1.95, 0.0);
    ExpectLine(Red, 0.0, 0.0, 0.0, 1.95);
    ExpectBlackEdge(Green);
    ExpectBlackEdge(Red);
    EXPECT_TRUE(Find(GL_LINES, Blue).empty()) << "x is seen end-on";

    const std::vector<size_t> dots = Find(GL_POLYGON, Blue);
    ASSERT_EQ(dots.size(), 1u);
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& [x, y] : At(dots[0]).vertices) {
        left = std::fmin(left, x);
        right = std::fmax(right, x);
        bottom = std::fmin(bottom, y);
        top = std::fmax(top, y);
    }
    EXPECT_NEAR((left + right) / 2, 0.0, 1e-6);
    EXPECT_NEAR((bottom + top) / 2, 0.0, 1e-6);
    EXPECT_TRUE(right - left >= 3 * Pixel && right - left <= 9 * Pixel) << (right - left) / Pixel;
    EXPECT_GT(dots[0], Find(GL_LINES, Green)[0]);
    EXPECT_GT(dots[0], Find(GL_LINES, Red)[0]);
    EXPECT_FALSE(Find(GL_POLYGON, Black).empty()) << "the dot's black edge";
    EXPECT_EQ(FakeGl().errors, 0);
}

// Each letter just beyond its tip, in its axis's colour, over black copies
// of itself: y right of (1.95, 0), z above (0, 1.95), x beside the dot.
TEST_F(AxesTest, EachAxisIsLabelledAtItsTipByItsLetter) {
    DrawModelAxes(UnitVectorFrame, Projection::Perspective, AxisLine::Solid);
    const PrintedLine y = Letter("y", Green);
    EXPECT_GT(LetterMiddleX(y), 1.95 + 3 * Pixel);
    EXPECT_LT(LetterMiddleX(y), 1.95 + 20 * Pixel);
    EXPECT_NEAR(LetterMiddleY(y), 0.0, 3 * Pixel);
    const PrintedLine z = Letter("z", Red);
    EXPECT_NEAR(LetterMiddleX(z), 0.0, 3 * Pixel);
    EXPECT_GT(LetterMiddleY(z), 1.95 + 3 * Pixel);
    EXPECT_LT(LetterMiddleY(z), 1.95 + 20 * Pixel);
    const PrintedLine x = Letter("x", Blue);
    EXPECT_LT(std::hypot(LetterMiddleX(x), LetterMiddleY(x)), 15 * Pixel);
    // Under each, the same letter in black a pixel off all round.
    for (const PrintedLine* letter : {&x, &y, &z}) {
        int edges = 0;
        for (const PrintedLine& line : PrintedLines()) {
            const double off = std::hypot(line.x - letter->x, line.y - letter->y);
            if (line.text == letter->text && line.red == 0.0f && line.green == 0.0f &&
                line.blue == 0.0f && line.logIndex < letter->logIndex && off > 0.5 * Pixel &&
                off < 1.5 * Pixel) {
                ++edges;
            }
        }
        EXPECT_GE(edges, 4) << letter->text;
    }
}

// The airplane's axes reach 1.5 x 288 = 432: at depth 800 its z tip lies
// 432 / 800 * 6 = 3.24 above the centre, beyond the picture's top at
// 6 tan 22.5 = 2.485, and its y tip 3.24 to the right, just inside the
// 600 x 400 picture but not the 4:3 full screen's, whose side is at 3.314.
// Each letter is drawn inside both pictures, beside its line, near where
// the axis leaves the picture.
TEST_F(AxesTest, ALetterWhoseTipIsOutOfThePictureStaysInsideIt) {
    currentModel = AirplaneModel;
    DrawModelAxes(UnitVectorFrame, Projection::Perspective, AxisLine::Solid);
    ExpectLine(Red, 0.0, 0.0, 0.0, 3.24);
    const double top = 6.0 * std::tan(22.5 * Pi / 180.0);
    const double side = top * 4.0 / 3.0;
    const PrintedLine z = Letter("z", Red);
    EXPECT_LT(z.y + 10 * Pixel, top) << "the whole letter below the top";
    EXPECT_GT(LetterMiddleY(z), top - 30 * Pixel);
    EXPECT_GT(std::fabs(LetterMiddleX(z)), 4 * Pixel) << "beside the line";
    EXPECT_LT(std::fabs(LetterMiddleX(z)), 20 * Pixel);
    const PrintedLine y = Letter("y", Green);
    EXPECT_LT(y.x + 9 * Pixel, side);
    EXPECT_GT(LetterMiddleX(y), 3.24 - 20 * Pixel);
    EXPECT_GT(std::fabs(LetterMiddleY(y)), 4 * Pixel) << "beside the line";
}

// Ten Ups: x = (c, 0, -s), z = (s, 0, c), c = cos 44.773, s = sin 44.773,
// each at 260. In perspective the tips are at depths 800 + 260 c and
// 800 + 260 s; orthographically the solid scale is 1 / 150.
TEST_F(AxesTest, AfterTenUpsXPointsDownAndZUpInEachProjection) {
    PressUp(10);
    const double c = TenSteps(std::cos);
    const double s = TenSteps(std::sin);
    EXPECT_NEAR(c, 0.70990, 1e-5);
    EXPECT_NEAR(s, 0.70430, 1e-5);

    DrawModelAxes(UnitVectorFrame, Projection::Perspective, AxisLine::Solid);
    ExpectLine(Blue, 0.0, 0.0, 0.0, -6.0 * 260 * s / (800 + 260 * c));
    ExpectLine(Red, 0.0, 0.0, 0.0, 6.0 * 260 * c / (800 + 260 * s));
    ExpectLine(Green, 0.0, 0.0, 1.95, 0.0);
    EXPECT_TRUE(Find(GL_POLYGON, Blue).empty()) << "no axis is end-on";
    // The nearest is drawn last, over the others: y (800), z (983), x (985).
    EXPECT_LT(Find(GL_LINES, Blue)[0], Find(GL_LINES, Red)[0]);
    EXPECT_LT(Find(GL_LINES, Red)[0], Find(GL_LINES, Green)[0]);

    ResetFakeGl();
    DrawModelAxes(UnitVectorFrame, Projection::SolidOrtho, AxisLine::Solid);
    ExpectLine(Blue, 0.0, 0.0, 0.0, -260 * s / 150);
    ExpectLine(Red, 0.0, 0.0, 0.0, 260 * c / 150);
    ExpectLine(Green, 0.0, 0.0, 260.0 / 150, 0.0);
}

// A ghost's axes: the same lines cut into dashes, and no letters.
TEST_F(AxesTest, DashedAxesAreCutIntoPiecesAndUnlabelled) {
    PressUp(10);
    DrawModelAxes(UnitVectorFrame, Projection::Perspective, AxisLine::Dashed);
    // The green axis, 1.95 / Pixel = 157 pixels: the odd number nearest to
    // (157 + 4) / 10 is 17 dashes.
    const std::vector<size_t> green = Find(GL_LINES, Green);
    ASSERT_EQ(green.size(), 17u);
    EXPECT_NEAR(At(green[0]).vertices[0].first, 0.0, 1e-6);
    EXPECT_NEAR(At(green[16]).vertices[1].first, 1.95, 1e-6);
    EXPECT_TRUE(PrintedLines().empty());
}

// The universe's axes never turn, and stay within 80 x 80 pixels of the
// picture's lower-left corner, (-3.728, -2.485) on the plane of the
// 600 x 400 picture, letters included.
TEST_F(AxesTest, TheUniversesAxesStaySmallInTheLowerLeftCorner) {
    const double left = -1.5 * 6.0 * std::tan(22.5 * Pi / 180.0);
    const double bottom = -6.0 * std::tan(22.5 * Pi / 180.0);
    auto inCorner = [&](double x, double y) {
        return x >= left && x <= left + 80 * Pixel && y >= bottom && y <= bottom + 80 * Pixel;
    };
    DrawUniverseAxes();
    const std::vector<FakePrimitive> first = FakeGl().primitives;
    ASSERT_FALSE(first.empty());
    for (const FakePrimitive& p : first) {
        for (const auto& [x, y] : p.vertices) {
            EXPECT_TRUE(inCorner(x, y)) << (x - left) / Pixel << ", " << (y - bottom) / Pixel;
        }
    }
    // y to the right, z up, x a dot.
    const FakePrimitive& y = At(Find(GL_LINES, Green).at(0));
    EXPECT_GT(y.vertices[1].first - y.vertices[0].first, 15 * Pixel);
    EXPECT_EQ(y.vertices[1].second, y.vertices[0].second);
    const FakePrimitive& z = At(Find(GL_LINES, Red).at(0));
    EXPECT_GT(z.vertices[1].second - z.vertices[0].second, 15 * Pixel);
    EXPECT_EQ(z.vertices[1].first, z.vertices[0].first);
    EXPECT_EQ(Find(GL_POLYGON, Blue).size(), 1u);
    for (const PrintedLine& line : PrintedLines()) {
        EXPECT_TRUE(inCorner(line.x, line.y) && inCorner(line.x + 9 * Pixel, line.y + 9 * Pixel))
            << line.text << " at " << (line.x - left) / Pixel << ", " << (line.y - bottom) / Pixel;
    }

    ResetFakeGl();
    PressUp(10);
    RollUniverse(RotationStep.cosStep, RotationStep.sinStep);
    DrawUniverseAxes();
    EXPECT_EQ(FakeGl().primitives, first);
}

} // namespace
