#include "engine/axes.h"

#include <cmath>

#include "engine/dashes.h"
#include "engine/drawing_plane.h"
#include "engine/wireframe.h"
#include "platform/gl.h"
#include "platform/text.h"

namespace {

// The Instructions figure's palette entries: x blue, y green, z red.
constexpr int32_t AxisColourIndex[3] = {1, 2, 4};
const char* const AxisLetters[3] = {"x", "y", "z"};

// Shorter than this on the screen, an axis is seen end-on: a dot.
constexpr double DotBelow = 3.0 * PlanePixel;
// The dot's side, and its black square's: even, so that a dot at a pixel's
// corner, as at the picture's centre, covers whole pixels.
constexpr double DotSide = 6.0 * PlanePixel;
constexpr double DotEdgeSide = 8.0 * PlanePixel;
// From the tip to the middle of its letter; the glyph's raster position is
// its lower-left, about half a lower-case letter from its middle.
constexpr double LabelGap = 10.0 * PlanePixel;
constexpr double GlyphHalf = 4.0 * PlanePixel;
// A dot's letter goes diagonally, clear of the dot's black square.
constexpr double DotLabelGap = 14.0 * PlanePixel;

// How far inside the picture a letter's middle must stay to be drawn whole:
// its glyph with the black edge reaches 5 pixels to either side and 6 up.
constexpr double LetterInsetX = 6.0 * PlanePixel;
constexpr double LetterInsetY = 8.0 * PlanePixel;
// Letters keep inside the 4:3 full screen's picture too, whose sides lie 33
// pixels in from the window's: a letter past its side would not be drawn.
constexpr double LetterHalfWidth = PictureHalfHeight * 4.0 / 3.0;

// The universe's figure: its origin 40 pixels from the picture's left and 22
// from its bottom, arms of 24 pixels, so that with the letters it stays
// within 80 x 80 pixels of the corner; and in the 4:3 full screen, whose
// left edge lies 33 pixels further in, still inside the picture.
constexpr double CornerX = -PictureHalfWidth + 40.0 * PlanePixel;
constexpr double CornerY = -PictureHalfHeight + 22.0 * PlanePixel;
constexpr double CornerArm = 24.0 * PlanePixel;

// One set of axes as the screen shows them.
struct AxisFigure {
    ScreenPoint origin;
    ScreenPoint tips[3];
    double depths[3]; // of the tips: the farthest is drawn first, the nearest over it
};

// The model's origin and its three axis tips, through the pipeline.
int32_t AxisVertices[1 + 3 * 4];

// One pixel's offsets for the black edge under a line, and round a letter.
constexpr int32_t EdgeOffsets[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                       {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

void SetColour(const RGBColour& colour) {
    glColor3f(colour.red, colour.green, colour.blue);
}

ScreenPoint Shifted(ScreenPoint p, double dx, double dy) {
    return ScreenPoint{static_cast<float>(p.x + dx), static_cast<float>(p.y + dy)};
}

double Length(ScreenPoint a, ScreenPoint b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

void DrawSquare(ScreenPoint centre, double side) {
    const double h = side / 2.0;
    glBegin(GL_POLYGON);
    const ScreenPoint corners[4] = {Shifted(centre, -h, -h), Shifted(centre, h, -h),
                                    Shifted(centre, h, h), Shifted(centre, -h, h)};
    for (const ScreenPoint& corner : corners) {
        glVertex2f(corner.x, corner.y);
    }
    glEnd();
}

// A letter at `middle`: first in black a pixel off all round, then in colour.
void DrawLetter(const char* letter, ScreenPoint middle, const RGBColour& colour) {
    const ScreenPoint at = Shifted(middle, -GlyphHalf, -GlyphHalf);
    SetColour(FacePalette[0]);
    for (const auto& offset : EdgeOffsets) {
        const ScreenPoint p = Shifted(at, offset[0] * PlanePixel, offset[1] * PlanePixel);
        glRasterPos2f(p.x, p.y);
        PrintText(letter);
    }
    SetColour(colour);
    glRasterPos2f(at.x, at.y);
    PrintText(letter);
}

// Where a tip's letter goes: beyond the tip along the axis, or where the
// axis runs out of the picture, beside it.
ScreenPoint LetterPlace(ScreenPoint tip, double ux, double uy, double gap) {
    const ScreenPoint beyond = Shifted(tip, ux * gap, uy * gap);
    const double limitX = LetterHalfWidth - LetterInsetX;
    const double limitY = PictureHalfHeight - LetterInsetY;
    if (std::fabs(beyond.x) <= limitX && std::fabs(beyond.y) <= limitY) {
        return beyond;
    }
    const double x = std::fmax(-limitX, std::fmin(limitX, double(beyond.x)));
    const double y = std::fmax(-limitY, std::fmin(limitY, double(beyond.y)));
    return ScreenPoint{static_cast<float>(x - uy * LabelGap),
                       static_cast<float>(y + ux * LabelGap)};
}

void DrawAxisFigure(const AxisFigure& figure, AxisLine line) {
    const SegmentRoutine segment = line == AxisLine::Dashed ? DrawDashedSegment : DrawSegment;
    int32_t order[3] = {0, 1, 2};
    for (int32_t i = 1; i < 3; ++i) {
        for (int32_t j = i; j > 0 && figure.depths[order[j]] > figure.depths[order[j - 1]]; --j) {
            const int32_t farther = order[j];
            order[j] = order[j - 1];
            order[j - 1] = farther;
        }
    }
    // Each line over a black one a pixel wider on every side, so that a
    // nearer axis crossing a farther one cuts it.
    bool dot[3] = {false, false, false};
    for (const int32_t axis : order) {
        const ScreenPoint a = figure.origin;
        const ScreenPoint b = figure.tips[axis];
        dot[axis] = Length(a, b) < DotBelow;
        if (dot[axis]) {
            continue;
        }
        SetColour(FacePalette[0]);
        for (int32_t k = 0; k < 4; ++k) {
            const double dx = EdgeOffsets[k][0] * PlanePixel;
            const double dy = EdgeOffsets[k][1] * PlanePixel;
            segment(Shifted(a, dx, dy), Shifted(b, dx, dy));
        }
        SetColour(FacePalette[AxisColourIndex[axis]]);
        segment(a, b);
    }
    // An axis seen end-on is a dot over the lines that start beside it.
    for (const int32_t axis : order) {
        if (dot[axis]) {
            SetColour(FacePalette[0]);
            DrawSquare(figure.tips[axis], DotEdgeSide);
            SetColour(FacePalette[AxisColourIndex[axis]]);
            DrawSquare(figure.tips[axis], DotSide);
        }
    }
    if (line == AxisLine::Dashed) {
        return;
    }
    // Each letter beyond its tip, along the axis; a dot's to its upper right,
    // between the other two at the reset.
    for (int32_t axis = 0; axis < 3; ++axis) {
        const ScreenPoint a = figure.origin;
        const ScreenPoint b = figure.tips[axis];
        const double length = Length(a, b);
        const double ux = dot[axis] ? std::sqrt(0.5) : (double(b.x) - a.x) / length;
        const double uy = dot[axis] ? std::sqrt(0.5) : (double(b.y) - a.y) / length;
        DrawLetter(AxisLetters[axis], LetterPlace(b, ux, uy, dot[axis] ? DotLabelGap : LabelGap),
                   FacePalette[AxisColourIndex[axis]]);
    }
}

void DrawAxesOverlay(const ScreenKind& screen) {
    if (screen.objectScreen == 0) {
        return;
    }
    DrawModelAxes(UnitVectorFrame, screen.projection, AxisLine::Solid);
    DrawUniverseAxes();
}

} // namespace

const Overlay AxesOverlay = {"axes", nullptr, nullptr, DrawAxesOverlay, nullptr, nullptr};

int32_t AxisReach(const Model& model) {
    int64_t farthest = 0;
    for (int32_t i = 0; i < model.vertices[0]; ++i) {
        const ModelPoint p = ListPoint(model.vertices, i);
        const int64_t squared = int64_t(p.x) * p.x + int64_t(p.y) * p.y + int64_t(p.z) * p.z;
        farthest = squared > farthest ? squared : farthest;
    }
    return static_cast<int32_t>(std::lround(1.5 * std::sqrt(static_cast<double>(farthest))));
}

void DrawModelAxes(const struct UnitVectorFrame& frame, Projection projection, AxisLine line) {
    const int32_t reach = AxisReach(CurrentModel());
    // The origin, then a point on each axis at its reach.
    AxisVertices[0] = 4;
    for (int32_t i = 1; i < 1 + 3 * 4; ++i) {
        AxisVertices[i] = 0;
    }
    for (int32_t axis = 0; axis < 3; ++axis) {
        AxisVertices[1 + 3 * (axis + 1) + axis] = reach;
    }
    VertexPass(frame, AxisVertices, projection, true);
    AxisFigure figure = {};
    figure.origin = ScreenPoint{ScreenPoints.screenX[0], ScreenPoints.screenY[0]};
    for (int32_t axis = 0; axis < 3; ++axis) {
        figure.tips[axis] =
            ScreenPoint{ScreenPoints.screenX[axis + 1], ScreenPoints.screenY[axis + 1]};
        figure.depths[axis] = ViewPoints.x[axis + 1];
    }
    PlaceOnDrawingPlane();
    DrawAxisFigure(figure, line);
}

void DrawUniverseAxes() {
    const ScreenPoint origin = {static_cast<float>(CornerX), static_cast<float>(CornerY)};
    const AxisFigure figure = {
        origin,
        {origin, Shifted(origin, CornerArm, 0.0), Shifted(origin, 0.0, CornerArm)},
        {1.0, 0.0, 0.0}};
    PlaceOnDrawingPlane();
    DrawAxisFigure(figure, AxisLine::Solid);
}
