// Where things land in the client area, worked out from the program's
// documented numbers (45-degree vertical field of view, aspect w/h, the
// drawing plane 6 units in, the text plane 12 units in, the text grid), and
// how to read text rows and lines off a grabbed picture.
#pragma once

#include "tests/support/session/grab.h"

namespace e2e {

// Continuous client coordinates: x to the right, y down, pixel (i, j)
// covering [i, i+1) x [j, j+1).
struct Point {
    double x = 0;
    double y = 0;
};

// A point (u right, v up) of the plane `depth` units in front of the eye.
Point PlanePoint(double u, double v, double depth, int width, int height);
// The drawing plane of the pictures.
Point DrawingPoint(double u, double v, int width, int height);
// The baseline start of a text-grid cell.
Point TextCell(int column, int row, int width, int height);

// The three projections, from universe coordinates (depth, right, up).
struct Plane {
    double u = 0;
    double v = 0;
};
Plane Perspective(double depth, double right, double up);
Plane SolidOrtho(double right, double up);
Plane WireOrtho(double right, double up);

namespace colour {
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kBrown{153, 102, 31};
constexpr Rgb kLightGrey{191, 191, 191};
constexpr Rgb kDarkRed{191, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
} // namespace colour

// The lit pixels of one text row, in the band between the baseline and the
// capital height, from the column's start to `endX` (client pixels).
struct Ink {
    int lit = 0;
    int matching = 0; // of `expected`
    int left = -1;    // first and last lit column
    int right = -1;
    Rgb other;         // one lit pixel of another colour, if any
    int widestGap = 0; // widest run of unlit columns between left and right
};
Ink TextInk(const Image& image, int column, int row, const Rgb& expected, int endX = -1);
std::string Describe(const Ink& ink);

Rgb PixelAt(const Image& image, const Point& point);
// True when some pixel within `radius` of the point has the colour: for
// one-pixel lines whose exact rasterisation is the library's business.
bool ColourNear(const Image& image, const Point& point, const Rgb& colour, int radius = 2);

} // namespace e2e
