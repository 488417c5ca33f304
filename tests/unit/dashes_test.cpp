// Dashed segments: an odd number of dashes of about 6 pixels with gaps of
// about 4, stretched alike to fit, starting and ending on the segment's ends.
#include "engine/dashes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"

namespace {

// One pixel of the 400-row picture on the drawing plane, 6 units deep under
// a 45-degree field of view: 12 tan(22.5 deg) / 400.
const double Pixel = 12.0 * std::tan(22.5 * 3.14159265358979323846 / 180.0) / 400.0;

// A piece, from and to, in pixels from the segment's start.
struct Expected {
    double from;
    double to;
};

struct Case {
    const char* what;
    double length;                                // in pixels
    int count;                                    // dashes
    std::vector<std::pair<int, Expected>> pieces; // some pieces, by index, in pixels
};

// n dashes of d and n - 1 gaps of g fill the length L, with d : g = 6 : 4
// and n the odd number nearest to (L + 4) / 10: d = 6 L / (10 n - 4).
const Case Cases[] = {
    {"no length: itself", 0.0, 1, {{0, {0.0, 0.0}}}},
    {"10 pixels: one piece, the whole", 10.0, 1, {{0, {0.0, 10.0}}}},
    {"15.9 pixels: still one", 15.9, 1, {{0, {0.0, 15.9}}}},
    // (16.1 + 4) / 10 = 2.01: three dashes of 6 * 16.1 / 26 = 3.715.
    {"16.1 pixels: three",
     16.1,
     3,
     {{0, {0.0, 3.7154}}, {1, {6.1923, 9.9077}}, {2, {12.3846, 16.1}}}},
    {"26 pixels: three at the nominal sizes",
     26.0,
     3,
     {{0, {0.0, 6.0}}, {1, {10.0, 16.0}}, {2, {20.0, 26.0}}}},
    // 10.4 fits: 11 dashes of 600 / 106 = 5.660, a period of 1000 / 106 = 9.434.
    {"100 pixels: eleven",
     100.0,
     11,
     {{0, {0.0, 5.6604}}, {5, {47.1698, 52.8302}}, {10, {94.3396, 100.0}}}},
    // 200.4 would fit: at most 63, of 6 * 2000 / 626 = 19.169.
    {"2000 pixels: the most, longer",
     2000.0,
     63,
     {{0, {0.0, 19.1693}}, {31, {990.4153, 1009.5847}}, {62, {1980.8307, 2000.0}}}},
};

TEST(DashesTest, CutsASegmentIntoAnOddNumberOfDashesFromEndToEnd) {
    // Horizontal from the left, and diagonal (3, 4) / 5 from elsewhere.
    const struct {
        ScreenPoint a;
        double dx;
        double dy;
    } Directions[] = {{{0.0f, 0.0f}, 1.0, 0.0}, {{-1.25f, 0.5f}, 0.6, 0.8}};
    for (const auto& d : Directions) {
        for (const Case& c : Cases) {
            SCOPED_TRACE(c.what);
            const ScreenPoint b = {static_cast<float>(d.a.x + d.dx * c.length * Pixel),
                                   static_cast<float>(d.a.y + d.dy * c.length * Pixel)};
            DashPiece pieces[DashLimit];
            ASSERT_EQ(CutIntoDashes(d.a, b, pieces), c.count);
            for (const auto& [index, e] : c.pieces) {
                SCOPED_TRACE("piece " + std::to_string(index));
                const DashPiece& p = pieces[index];
                EXPECT_NEAR(p.from.x, d.a.x + d.dx * e.from * Pixel, 2e-6);
                EXPECT_NEAR(p.from.y, d.a.y + d.dy * e.from * Pixel, 2e-6);
                EXPECT_NEAR(p.to.x, d.a.x + d.dx * e.to * Pixel, 2e-6);
                EXPECT_NEAR(p.to.y, d.a.y + d.dy * e.to * Pixel, 2e-6);
            }
            // It ends on the segment's very end.
            EXPECT_EQ(pieces[c.count - 1].to.x, b.x);
            EXPECT_EQ(pieces[c.count - 1].to.y, b.y);
        }
    }
}

// Drawn from either end, a segment gives the same dashes: an edge drawn
// twice by a polyline, once each way, still shows its gaps.
TEST(DashesTest, BothDirectionsGiveTheSameDashes) {
    const ScreenPoint a = {-0.4f, 0.3f};
    const ScreenPoint b = {0.9f, -0.2f};
    DashPiece forward[DashLimit];
    DashPiece backward[DashLimit];
    const int32_t n = CutIntoDashes(a, b, forward);
    ASSERT_EQ(CutIntoDashes(b, a, backward), n);
    for (int32_t i = 0; i < n; ++i) {
        const DashPiece& f = forward[i];
        const DashPiece& r = backward[n - 1 - i];
        EXPECT_NEAR(f.from.x, r.to.x, 1e-6) << i;
        EXPECT_NEAR(f.from.y, r.to.y, 1e-6) << i;
        EXPECT_NEAR(f.to.x, r.from.x, 1e-6) << i;
        EXPECT_NEAR(f.to.y, r.from.y, 1e-6) << i;
    }
}

TEST(DashesTest, DrawsEachDashAsALineOfItsOwnInTheCurrentColour) {
    ResetFakeGl();
    ClearCallLog();
    glColor3f(0.55f, 0.55f, 1.0f);
    DrawDashedSegment({0.0f, 0.0f}, {static_cast<float>(26.0 * Pixel), 0.0f});
    ASSERT_EQ(FakeGl().primitives.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const FakePrimitive& p = FakeGl().primitives[static_cast<size_t>(i)];
        EXPECT_EQ(p.mode, static_cast<GLenum>(GL_LINES));
        EXPECT_EQ(p.red, 0.55f);
        EXPECT_EQ(p.blue, 1.0f);
        ASSERT_EQ(p.vertices.size(), 2u);
        EXPECT_NEAR(p.vertices[0].first, 10.0 * i * Pixel, 2e-6);
        EXPECT_NEAR(p.vertices[1].first, (10.0 * i + 6.0) * Pixel, 2e-6);
    }
    EXPECT_EQ(FakeGl().errors, 0);
}

} // namespace
