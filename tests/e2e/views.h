// What each screen looks like, worked out by hand from the program's
// documented numbers: the checks every program's end-to-end tests share, the
// desktop programs' and the web page's alike.
#pragma once

#include <X11/keysym.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/cube_view.h"
#include "tests/e2e/picture_check.h"

namespace e2e {

// Every demo screen at the reset orientation.
struct DemoCase {
    const char* name;
    int index;
    unsigned long leaveKey; // Enter and Esc both lead back to the menu
    std::vector<PictureCheck> checks;
};
std::vector<DemoCase> DemoCases();

// The Instructions screen: the axes figure in the wire orthographic view,
// moved 0.625 left and down, and the two columns of key lines over it.
std::vector<PictureCheck> InstructionsAxes();
struct TextLine {
    int column;
    int row;
    Rgb colour;
};
extern const TextLine kInstructionLines[8];
// What is wrong with the key lines of an Instructions picture, one text per
// fault; empty when they are all there.
std::vector<std::string> InstructionTextFaults(const Image& image);

// The rotation keys, with and without Ctrl, on the orthographic cube.
struct RotationCase {
    const char* name;
    unsigned long key;
    bool ctrl;
    Turn shows;
};

extern const RotationCase kRotations[12];
// The keypad's moving keys (Num Lock off), which a keyboard has and the
// page's buttons do not.
extern const RotationCase kKeypadRotations[3];

// The panel under the picture, where the native programs print what the
// additions say: line n's baseline 16 + 20 n rows below its top, its text
// from 8 pixels in; 16 + 20 (n - 1) + 8 rows for n lines.
constexpr int kPanelFirstBaseline = 16;
constexpr int kPanelPitch = 20;
constexpr int kPanelLeft = 8;
constexpr int PanelRows(int lines) {
    return kPanelFirstBaseline + kPanelPitch * (lines - 1) + 8;
}
// A line's rows of a panel's picture, from above its tallest glyphs down to
// its baseline: clear of the lines above and below.
Rect PanelLineBand(const Image& panel, int line);
// Which of the panel's lines from `first` to `last` is not text of the
// colour, described; empty when each is.
std::string PanelLinesLit(const Image& panel, int first, int last, const Rgb& colour);

// The frame readout (the native --frame, the page's ?frame): eight lines in
// a colour that no face and no other text has: the three axes, the dots, the
// turns, the rotation since entry, yaw, pitch and roll, the quaternion.
constexpr Rgb kReadoutOrange{255, 153, 0};
constexpr int kReadoutLines = 8;
constexpr int kReadoutTurnsLine = 4;
// Every addition's presses (the native --keys, the page's ?keys, and with
// any other): one line, after all the others' lines, in the readout's
// orange, "presses" then the presses as U10 R10 ^D5.
constexpr int kPressesLines = 1;
// How many pixels of the picture are the readout's colour.
int CountReadoutPixels(const Image& image);

// The challenge (the native --challenge, the page's ?challenge): on the
// Cube's perspective screen, target 1 as a wire-frame ghost, light blue
// until the cube matches it, then light green; its line first in the panel.
constexpr int kCubePerspective = 2; // its menu row
constexpr Rgb kGhostBlue{140, 140, 255};
constexpr Rgb kGhostGreen{140, 255, 140};
// Points on the ghost's twelve edges, in the colour given.
std::vector<PictureCheck> CubeGhostAtTargetOne(const Rgb& colour);
// A corner of the cube at target 1, signs (sx, sy, sz), at depth 800.
Plane CubeCornerAtTargetOne(int sx, int sy, int sz);

// A line's ink from `start` to `end` of the way from one point to another:
// every pixel's step a sample, a hit where the colour lies within a pixel.
struct LineInk {
    int samples = 0;
    int hits = 0;
    int runs = 0; // of hits in a row
};
LineInk InkAlong(const Image& image, Plane from, Plane to, const Rgb& colour, double start,
                 double end);
std::string Describe(const LineInk& ink);
// Drawn whole (95 in 100 samples), or dashed (4 runs or more, 30 to 85 in
// 100 samples).
bool Solid(const LineInk& ink);
bool Dashed(const LineInk& ink);
// How many pixels of the picture are of the colour.
int CountPixels(const Image& image, const Rgb& colour);

// The axes (the native --axes, the page's ?axes) on the Cube's perspective
// screen: each of the object's axes a line of its colour over black a
// pixel to either side, whatever lies under it; an axis seen end-on a dot.
struct AxisCheck {
    const char* what;
    double u; // a point of the line on the drawing plane
    double v;
    Rgb colour;
    int acrossX; // one client pixel across the line
    int acrossY;
};
// At the reset: y to the right, z up, x away from the viewer (a dot).
std::vector<AxisCheck> CubeAxesAtReset();
// After ten Ups: x down, z up, y still to the right.
std::vector<AxisCheck> CubeAxesAfterTenUps();
// The blue dot of an end-on x at the picture's centre, in its black square.
std::vector<PictureCheck> XAxisDotAtCentre();
// The first failing check, or empty.
std::string FirstAxisMismatch(const Image& image, const std::vector<AxisCheck>& checks);
// What is wrong with the universe's axes in the lower-left corner: within
// 80 x 80 pixels of the corner, y green to the right, z red up, x a blue
// dot, and no axis colour in the band beside that square. Empty when right.
std::string UniverseAxesFault(const Image& image);

// Readable parameters in test listings.
inline void PrintTo(const DemoCase& demo, std::ostream* out) {
    *out << demo.name;
}
inline void PrintTo(const RotationCase& rotation, std::ostream* out) {
    *out << rotation.name;
}

} // namespace e2e
