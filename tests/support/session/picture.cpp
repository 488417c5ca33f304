/*
 * Projects points of planes in front of the eye to client pixels, and measures what was drawn
 * there. DrawingPoint and TextCell both go through PlanePoint, each with its own depth; the three
 * projection helpers give coordinates on a plane. TextInk starts from a TextCell and scans the
 * image with At, Lit and Near.
 */
#include "tests/support/session/picture.h"

#include <cmath>
#include <cstdio>

namespace e2e {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Half the vertical field of view.
double TanHalfView() {
    return std::tan(22.5 * kPi / 180.0);
}

} // namespace

// The centre (0, 0) lands at half the width and height. Subtracting ndcY from 1 turns v, which
// grows upwards, into y, which grows downwards. Depth and height must not be zero.
Point PlanePoint(double u, double v, double depth, int width, int height) {
    double aspect = static_cast<double>(width) / static_cast<double>(height);
    double ndcX = u / (depth * TanHalfView() * aspect);
    double ndcY = v / (depth * TanHalfView());
    return Point{(ndcX + 1.0) * 0.5 * width, (1.0 - ndcY) * 0.5 * height};
}

Point DrawingPoint(double u, double v, int width, int height) {
    return PlanePoint(u, v, 6.0, width, height);
}

Point TextCell(int column, int row, int width, int height) {
    // The grid steps are held in single precision.
    double x = column * static_cast<double>(1.0f / 6.0f) - 6.5;
    // Column 6 is about one unit right of column 0, at -5.5; row 12 is about five units below row
    // 0, at 0.5.
    double y = 5.5 - row * static_cast<double>(5.0f / 12.0f);
    return PlanePoint(x, y, 12.0, width, height);
}

// Slides the point along its ray from the eye to the plane at depth 6, the one DrawingPoint uses:
// 2 right at depth 12 becomes u = 1.
Plane Perspective(double depth, double right, double up) {
    return Plane{right / depth * 6.0, up / depth * 6.0};
}

Plane SolidOrtho(double right, double up) {
    return Plane{right / 150.0, up / 150.0};
}

Plane WireOrtho(double right, double up) {
    return Plane{right * 0.0025, up * 0.0025};
}

Ink TextInk(const Image& image, int column, int row, const Rgb& expected, int endX) {
    Ink ink;
    Point cell = TextCell(column, row, image.width, image.height);
    int baseline = static_cast<int>(std::floor(cell.y));
    // Starting four pixels early also counts ink just left of the cell. A negative x is harmless,
    // since At marks it as outside.
    int startX = static_cast<int>(std::floor(cell.x)) - 4;
    if (endX < 0)
        endX = image.width;
    for (int x = startX; x < endX; ++x) {
        bool litColumn = false;
        for (int y = baseline - 10; y <= baseline - 1; ++y) {
            Rgb p = At(image, x, y);
            if (p.r < 0 || !Lit(p))
                continue;
            litColumn = true;
            ++ink.lit;
            if (Near(p, expected)) {
                ++ink.matching;
            } else {
                // Overwritten each time, so the last mismatch is the one kept.
                ink.other = p;
            }
        }
        if (!litColumn)
            continue;
        if (ink.left < 0)
            ink.left = x;
        // Measured before right moves on: lit columns 12 and 16 leave a gap of 3.
        if (ink.right >= 0 && x - ink.right - 1 > ink.widestGap)
            ink.widestGap = x - ink.right - 1;
        ink.right = x;
    }
    return ink;
}

std::string Describe(const Ink& ink) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%d lit pixels, %d of the expected colour, x %d..%d, widest gap %d%s%s", ink.lit,
                  ink.matching, ink.left, ink.right, ink.widestGap,
                  ink.lit != ink.matching ? ", e.g. " : "",
                  ink.lit != ink.matching ? ToString(ink.other).c_str() : "");
    return text;
}

// Rounding down sends -0.5 to pixel -1, outside the image, where a plain cast would give pixel 0.
Rgb PixelAt(const Image& image, const Point& point) {
    return At(image, static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
}

bool ColourNear(const Image& image, const Point& point, const Rgb& colour, int radius) {
    int cx = static_cast<int>(std::floor(point.x)), cy = static_cast<int>(std::floor(point.y));
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            Rgb p = At(image, x, y);
            // Without the first test a position outside the image, -1 in each channel, would pass
            // as near black.
            if (p.r >= 0 && Near(p, colour))
                return true;
        }
    }
    return false;
}

} // namespace e2e
