#include "tests/e2e/views.h"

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

Rect PanelLineBand(const Image& panel, int line) {
    const int baseline = kPanelFirstBaseline + kPanelPitch * line;
    return Rect{0, baseline - 14, panel.width, 14};
}

std::string PanelLinesLit(const Image& panel, int first, int last, const Rgb& colour) {
    for (int line = first; line <= last; ++line) {
        const Image band = Cut(panel, PanelLineBand(panel, line));
        int lit = 0;
        int matching = 0;
        int left = band.width;
        for (int y = 0; y < band.height; ++y) {
            for (int x = 0; x < band.width; ++x) {
                const Rgb& pixel = At(band, x, y);
                if (Lit(pixel)) {
                    ++lit;
                    matching += Near(pixel, colour) ? 1 : 0;
                    left = x < left ? x : left;
                }
            }
        }
        if (lit < 20 || matching != lit || left < kPanelLeft - 1 || left > kPanelLeft + 3) {
            return "line " + std::to_string(line) + ": " + std::to_string(lit) + " lit, " +
                   std::to_string(matching) + " of the colour, from x " + std::to_string(left);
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
std::vector<PictureCheck> CubeGhostAtTargetOne(const Rgb& colour) {
    const double c = 0.70990, s = 0.70430;
    const double axes[3][3] = {{c, 0, -s}, {-s * s, c, -s * c}, {c * s, s, c * c}};
    // The corner with signs (sx, sy, sz) of the edge-200 cube, placed at depth 800.
    auto corner = [&](int sx, int sy, int sz) {
        double p[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = 100.0 * (sx * axes[0][k] + sy * axes[1][k] + sz * axes[2][k]);
        }
        return Perspective(800 + p[0], p[1], p[2]);
    };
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

} // namespace e2e
