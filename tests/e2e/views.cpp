#include "tests/e2e/views.h"

#include <cmath>
#include <utility>

namespace e2e {

namespace {

using colour::kBlack;
using colour::kBlue;

void Add(std::vector<PictureCheck>& to, const std::vector<PictureCheck>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A filled square of the colour with its edges at +-half, black around it.
std::vector<PictureCheck> FilledSquare(double half, const Rgb& colour) {
    double in = half * 0.9, out = half * 1.1;
    return {{"centre", 0, 0, colour, 0},
            {"right inside", in, 0, colour, 0},
            {"left inside", -in, 0, colour, 0},
            {"top inside", 0, in, colour, 0},
            {"bottom inside", 0, -in, colour, 0},
            {"top right corner", in, in, colour, 0},
            {"bottom left corner", -in, -in, colour, 0},
            {"right outside", out, 0, kBlack, 0},
            {"left outside", -out, 0, kBlack, 0},
            {"above", 0, out, kBlack, 0},
            {"below", 0, -out, kBlack, 0}};
}

// A square outline at +-half.
std::vector<PictureCheck> Outline(const char* what, double half) {
    return {{what, half, 0, kBlue, 2},
            {what, -half, 0, kBlue, 2},
            {what, 0, half, kBlue, 2},
            {what, 0, -half, kBlue, 2}};
}

Plane Centroid(const Plane& a, const Plane& b, const Plane& c) {
    return Plane{(a.u + b.u + c.u) / 3, (a.v + b.v + c.v) / 3};
}

// Seen from behind: the red rear plate in the middle, the dark red
// tail-end triangles on either side, the light grey rear faces of the
// wings beyond them; the fin is edge-on and not drawn.
std::vector<PictureCheck> AirplaneFromBehind(Plane (*project)(double x, double y, double z)) {
    Plane plateCorner = project(-128, 16, 32);
    Plane tailPoint = project(-144, 32, 0);
    Plane plateLower = project(-128, 16, -32);
    Plane wingTip = project(-96, 160, -16);
    Plane tail = Centroid(plateCorner, tailPoint, plateLower);
    Plane wing = Centroid(wingTip, plateLower, tailPoint);
    return {{"rear plate centre", 0, 0, colour::kRed, 0},
            {"rear plate upper right", plateCorner.u * 0.7, plateCorner.v * 0.7, colour::kRed, 0},
            {"rear plate lower left", -plateCorner.u * 0.7, -plateCorner.v * 0.7, colour::kRed, 0},
            {"right tail-end triangle", tail.u, tail.v, colour::kDarkRed, 0},
            {"left tail-end triangle", -tail.u, tail.v, colour::kDarkRed, 0},
            {"right wing rear face", wing.u, wing.v, colour::kLightGrey, 0},
            {"left wing rear face", -wing.u, wing.v, colour::kLightGrey, 0},
            {"no fin above", 0, plateCorner.v * 1.6, kBlack, 0},
            {"nothing below", 0, plateCorner.v * -1.5, kBlack, 0},
            {"beyond the right wing", wingTip.u * 1.2, 0, kBlack, 0},
            {"beyond the left wing", -wingTip.u * 1.2, 0, kBlack, 0}};
}

// Model point (x, y, z) at depth 800 in front of the viewer.
Plane AirplanePerspective(double x, double y, double z) {
    return Perspective(800 + x, y, z);
}
Plane AirplaneOrtho(double, double y, double z) {
    return SolidOrtho(y, z);
}

} // namespace

std::vector<DemoCase> DemoCases() {
    double squarePerspective = Perspective(800, 100, 100).u;
    double cubeNear = Perspective(700, 100, 100).u;
    double cubeFar = Perspective(900, 100, 100).u;
    double ortho = SolidOrtho(100, 100).u;

    std::vector<PictureCheck> cubeWire = Outline("near square", cubeNear);
    Add(cubeWire, Outline("far square", cubeFar));
    double corner = (cubeNear + cubeFar) / 2;
    Add(cubeWire, {{"edge from a near to a far corner", corner, corner, kBlue, 2},
                   {"edge from a near to a far corner", -corner, -corner, kBlue, 2},
                   {"nothing between the squares", corner, 0, kBlack, 0},
                   {"nothing in the middle", 0, 0, kBlack, 0}});

    std::vector<PictureCheck> squareWire = Outline("outline", squarePerspective);
    Add(squareWire, {{"nothing in the middle", 0, 0, kBlack, 0},
                     {"nothing outside", squarePerspective * 1.2, 0, kBlack, 0}});

    Plane plate = AirplanePerspective(-128, 16, 32);
    Plane wingTip = AirplanePerspective(-96, 160, -16);
    Plane tailPoint = AirplanePerspective(-144, 32, 0);
    Plane finTop = AirplanePerspective(-48, 0, 64);
    Plane wingEdge{(wingTip.u + tailPoint.u) / 2, (wingTip.v + tailPoint.v) / 2};
    std::vector<PictureCheck> airplaneWire = {
        {"rear plate, right edge", plate.u, plate.v * 0.5, kBlue, 2},
        {"rear plate, left edge", -plate.u, -plate.v * 0.5, kBlue, 2},
        {"right wing, rear edge", wingEdge.u, wingEdge.v, kBlue, 2},
        {"left wing, rear edge", -wingEdge.u, wingEdge.v, kBlue, 2},
        {"fin, drawn edge-on as a line", 0, finTop.v * 0.8, kBlue, 2},
        {"nothing below", 0, -plate.v * 1.6, kBlack, 0},
        {"nothing above the right wing", wingEdge.u, 0.4, kBlack, 0}};

    std::vector<DemoCase> cases = {
        {"SquarePolygonPerspective", 1, XK_Escape, FilledSquare(squarePerspective, kBlue)},
        {"CubePolygonPerspective", 2, XK_Return, FilledSquare(cubeNear, kBlue)},
        {"AirplanePolygonPerspective", 3, XK_Escape, AirplaneFromBehind(AirplanePerspective)},
        {"SquarePolygonOrthographic", 4, XK_Return, FilledSquare(ortho, kBlue)},
        {"CubePolygonOrthographic", 5, XK_Escape, FilledSquare(ortho, kBlue)},
        {"AirplanePolygonOrthographic", 6, XK_Return, AirplaneFromBehind(AirplaneOrtho)},
        {"SquareWireFrame", 7, XK_Escape, squareWire},
        {"CubeWireFrame", 8, XK_Return, cubeWire},
        {"AirplaneWireFrame", 9, XK_Escape, airplaneWire},
    };
    return cases;
}

std::vector<PictureCheck> InstructionsAxes() {
    Plane origin = WireOrtho(-250, -250);
    Plane yLetter = WireOrtho(600 - 250, -37 - 250);
    Plane zLetter = WireOrtho(0 - 250, 625 - 250);
    return {
        {"y axis, green to the right", origin.u + 0.625, origin.v, colour::kGreen, 2},
        {"y axis near its tip", origin.u + 1.1, origin.v, colour::kGreen, 2},
        {"z axis, red upward", origin.u, origin.v + 0.625, colour::kRed, 2},
        {"z axis near its tip", origin.u, origin.v + 1.1, colour::kRed, 2},
        {"the X seen end-on below the origin", origin.u, origin.v - 0.08, kBlue, 2},
        {"the Y's stem", yLetter.u, yLetter.v, colour::kGreen, 2},
        {"the Z's top bar", zLetter.u, zLetter.v, colour::kRed, 2},
        {"nothing in the middle", 0, 0, kBlack, 0},
        {"nothing left of the origin", origin.u - 0.3, origin.v, kBlack, 0},
        {"nothing below the X", origin.u, origin.v - 0.3, kBlack, 0},
    };
}

const TextLine kInstructionLines[8] = {
    {0, 3, colour::kGreen},  {0, 4, kBlue},  {0, 5, kBlue},  {0, 6, kBlue},
    {36, 3, colour::kGreen}, {36, 4, kBlue}, {36, 5, kBlue}, {36, 6, kBlue},
};

std::vector<std::string> InstructionTextFaults(const Image& image) {
    std::vector<std::string> faults;
    int rightColumnX = static_cast<int>(TextCell(36, 0, image.width, image.height).x) - 4;
    for (const TextLine& line : kInstructionLines) {
        int end = line.column == 0 ? rightColumnX : image.width;
        Ink ink = TextInk(image, line.column, line.row, line.colour, end);
        double start = TextCell(line.column, line.row, image.width, image.height).x;
        bool fine = ink.matching > 40 && ink.matching == ink.lit && ink.left >= start - 4.0 &&
                    ink.left <= start + 4.0 && ink.right - ink.left >= 70;
        if (!fine)
            faults.push_back("text at column " + std::to_string(line.column) + ", row " +
                             std::to_string(line.row) + ": " + Describe(ink));
    }
    return faults;
}

const RotationCase kRotations[12] = {
    // +x end rises, +z end toward the viewer: the brown top comes into view.
    {"Down", XK_Down, false, Turn::Top},
    {"Up", XK_Up, false, Turn::Bottom},
    // +x end sinks, +z end away: the magenta bottom.
    {"CtrlDown", XK_Down, true, Turn::Bottom},
    {"CtrlUp", XK_Up, true, Turn::Top},
    // +x end to the left, +y end away: the red -y face on the left.
    {"End", XK_End, false, Turn::Left},
    {"PageDown", XK_Next, false, Turn::Right},
    // +x end to the right, +y end toward the viewer: the green +y face.
    {"CtrlEnd", XK_End, true, Turn::Right},
    {"CtrlPageDown", XK_Next, true, Turn::Left},
    // A roll about the object's x axis turns it clockwise, about the
    // universe's counter-clockwise.
    {"Right", XK_Right, false, Turn::Clockwise},
    {"Left", XK_Left, false, Turn::CounterClockwise},
    {"CtrlRight", XK_Right, true, Turn::CounterClockwise},
    {"CtrlLeft", XK_Left, true, Turn::Clockwise},
};

// The keypad with Num Lock off is the moving keys printed on it.
const RotationCase kKeypadRotations[3] = {
    {"KeypadEnd", XK_KP_End, false, Turn::Left},
    {"KeypadPageDown", XK_KP_Next, false, Turn::Right},
    {"CtrlKeypadDown", XK_KP_Down, true, Turn::Bottom},
};

std::string ReadoutRowsLit(const Image& image) {
    for (int row = kReadoutFirstRow; row <= kReadoutLastRow; ++row) {
        const Ink ink = TextInk(image, 0, row, kReadoutOrange);
        if (ink.lit < 20 || ink.matching != ink.lit) {
            return "row " + std::to_string(row) + ": " + Describe(ink);
        }
    }
    return "";
}

int CountPixels(const Image& image, const Rgb& colour) {
    int count = 0;
    for (const Rgb& p : image.pixels) {
        count += Near(p, colour) ? 1 : 0;
    }
    return count;
}

int CountReadoutPixels(const Image& image) {
    return CountPixels(image, kReadoutOrange);
}

// Target 1 is ten Ups, then ten Rights: 44.773 degrees about y, then about
// the object's new x. With c = cos 44.773 = 0.70990 and s = 0.70430, the
// object's axes in universe coordinates are x = (c, 0, -s), y = c (0, 1, 0)
// - s z0 and z = c z0 + s (0, 1, 0), z0 = (s, 0, c) being z after the Ups.
// The corner with signs (sx, sy, sz) of the edge-200 cube at target 1,
// placed at depth 800.
Plane CubeCornerAtTargetOne(int sx, int sy, int sz) {
    const double c = 0.70990, s = 0.70430;
    const double axes[3][3] = {{c, 0, -s}, {-s * s, c, -s * c}, {c * s, s, c * c}};
    double p[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = 100.0 * (sx * axes[0][k] + sy * axes[1][k] + sz * axes[2][k]);
    }
    return Perspective(800 + p[0], p[1], p[2]);
}

std::vector<PictureCheck> CubeGhostAtTargetOne(const Rgb& colour) {
    const auto corner = CubeCornerAtTargetOne;
    std::vector<PictureCheck> checks;
    for (int a = 0; a < 3; ++a) {
        // The four edges along model axis a: the other two signs vary.
        for (int i = 0; i < 4; ++i) {
            int from[3], to[3];
            int other = 0;
            for (int k = 0; k < 3; ++k) {
                if (k == a) {
                    from[k] = -1;
                    to[k] = 1;
                } else {
                    from[k] = to[k] = (i >> other++) & 1 ? 1 : -1;
                }
            }
            Plane p = corner(from[0], from[1], from[2]);
            Plane q = corner(to[0], to[1], to[2]);
            checks.push_back({"ghost edge", (p.u + q.u) / 2, (p.v + q.v) / 2, colour, 2});
        }
    }
    return checks;
}

// One pixel of the 400-row picture on the drawing plane, 6 units in under
// the 45-degree field of view: 12 tan 22.5 / 400.
constexpr double kPlanePixel = 12.0 * 0.41421356237309505 / 400.0;

// The cube's axes reach 1.5 times its corners' distance, 1.5 sqrt(3) 100 =
// 260 (to the unit), at depth 800: 260 / 800 * 6 = 1.95 on the plane at the
// reset. The cube's nearer face ends at 100 / 700 * 6 = 0.857.
std::vector<AxisCheck> CubeAxesAtReset() {
    return {{"y axis on the blue face", 0.5, 0, colour::kGreen, 0, 1},
            {"y axis beyond the cube", 1.4, 0, colour::kGreen, 0, 1},
            {"z axis on the blue face", 0, 0.5, colour::kRed, 1, 0},
            {"z axis above the cube", 0, 1.4, colour::kRed, 1, 0}};
}

// Ten Ups pitch the far end down by 44.773 degrees: x = (c, 0, -s), z =
// (s, 0, c), c = 0.70990, s = 0.70430. The x tip at 260 x lies at depth
// 800 + 260 c = 984.6 and 260 s = 183.1 down: 6 * 183.1 / 984.6 = 1.116 below
// the centre; the z tip at depth 983.1, 184.6 up: 1.126 above it.
std::vector<AxisCheck> CubeAxesAfterTenUps() {
    return {{"x axis, near the centre", 0, -0.4, colour::kBlue, 1, 0},
            {"x axis, near its tip", 0, -1.0, colour::kBlue, 1, 0},
            {"z axis, near the centre", 0, 0.4, colour::kRed, 1, 0},
            {"z axis, near its tip", 0, 1.0, colour::kRed, 1, 0},
            {"y axis beyond the cube", 1.4, 0, colour::kGreen, 0, 1}};
}

// The dot: 6 pixels blue in 8 black, centred on the picture's centre, a
// pixel corner; drawn over the lines that start there.
std::vector<PictureCheck> XAxisDotAtCentre() {
    const double in = 1.5 * kPlanePixel, out = 3.5 * kPlanePixel;
    return {{"x dot, upper right", in, in, kBlue, 0},
            {"x dot, lower left", -in, -in, kBlue, 0},
            {"x dot, upper left", -in, in, kBlue, 0},
            {"x dot, lower right", in, -in, kBlue, 0},
            {"its edge, upper right", out, out, kBlack, 0},
            {"its edge, lower left", -out, -out, kBlack, 0},
            {"its edge, right, over y", out, 0, kBlack, 0},
            {"its edge, above, over z", 0, out, kBlack, 0}};
}

std::string FirstAxisMismatch(const Image& image, const std::vector<AxisCheck>& checks) {
    for (const AxisCheck& c : checks) {
        const Point p = DrawingPoint(c.u, c.v, image.width, image.height);
        const int x0 = static_cast<int>(p.x), y0 = static_cast<int>(p.y);
        // Where the line's pixel is is the rasteriser's business: within a
        // pixel of the point, one of its colour with black on either side.
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy) {
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                const int x = x0 + dx, y = y0 + dy;
                found = Near(At(image, x, y), c.colour) &&
                        Near(At(image, x + c.acrossX, y + c.acrossY), kBlack) &&
                        Near(At(image, x - c.acrossX, y - c.acrossY), kBlack);
            }
        }
        if (!found) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "%s: no %s pixel between black ones near (%.1f, %.1f); found %s there",
                          c.what, ToString(c.colour).c_str(), p.x, p.y,
                          ToString(PixelAt(image, p)).c_str());
            return text;
        }
    }
    return "";
}

std::string UniverseAxesFault(const Image& image) {
    // The picture's lower-left corner, and 80 pixels in from it, in client
    // pixels (y down) of the 600 x 400 picture.
    const Point corner = DrawingPoint(-1.5 * 6.0 * 0.41421356237309505, -6.0 * 0.41421356237309505,
                                      image.width, image.height);
    const int left = static_cast<int>(corner.x), bottom = static_cast<int>(corner.y) - 1;
    struct Box {
        int count = 0, x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
    } boxes[3];
    const Rgb colours[3] = {colour::kBlue, colour::kGreen, colour::kRed};
    for (int y = bottom - 119; y <= bottom; ++y) {
        for (int x = left; x < left + 120; ++x) {
            for (int k = 0; k < 3; ++k) {
                if (!Near(At(image, x, y), colours[k])) {
                    continue;
                }
                if (x >= left + 80 || y <= bottom - 80) {
                    char text[160];
                    std::snprintf(text, sizeof text, "%s at (%d, %d), outside the corner's square",
                                  ToString(colours[k]).c_str(), x - left, bottom - y);
                    return text;
                }
                Box& b = boxes[k];
                ++b.count;
                b.x0 = x < b.x0 ? x : b.x0;
                b.x1 = x > b.x1 ? x : b.x1;
                b.y0 = y < b.y0 ? y : b.y0;
                b.y1 = y > b.y1 ? y : b.y1;
            }
        }
    }
    // Letters add to each colour's ink; the lines and the dot give its shape.
    const Box& x = boxes[0];
    const Box& y = boxes[1];
    const Box& z = boxes[2];
    if (x.count < 16)
        return "no blue dot for x";
    if (y.count < 15 || y.x1 - y.x0 < 15)
        return "no green y running to the right";
    if (z.count < 15 || z.y1 - z.y0 < 15)
        return "no red z running up";
    if (y.x1 <= x.x1 || z.y0 >= x.y0)
        return "y does not run right of the dot, or z above it";
    return "";
}

LineInk InkAlong(const Image& image, Plane from, Plane to, const Rgb& colour, double start,
                 double end) {
    const Point a = DrawingPoint(from.u, from.v, image.width, image.height);
    const Point b = DrawingPoint(to.u, to.v, image.width, image.height);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    LineInk ink;
    bool inRun = false;
    for (double d = start * length; d <= end * length; d += 1.0) {
        const double t = d / length;
        const int x = static_cast<int>(a.x + t * (b.x - a.x));
        const int y = static_cast<int>(a.y + t * (b.y - a.y));
        // The line's pixel is within one of the point, across it.
        bool hit = false;
        for (const auto& o : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            hit = hit || Near(At(image, x + o.first, y + o.second), colour);
        }
        ++ink.samples;
        ink.hits += hit ? 1 : 0;
        ink.runs += hit && !inRun ? 1 : 0;
        inRun = hit;
    }
    return ink;
}

std::string Describe(const LineInk& ink) {
    return std::to_string(ink.hits) + " of " + std::to_string(ink.samples) + " samples, in " +
           std::to_string(ink.runs) + " runs";
}

bool Solid(const LineInk& ink) {
    return ink.samples > 0 && ink.hits >= ink.samples * 95 / 100;
}

bool Dashed(const LineInk& ink) {
    return ink.runs >= 4 && ink.hits >= ink.samples * 30 / 100 &&
           ink.hits <= ink.samples * 85 / 100;
}

} // namespace e2e
