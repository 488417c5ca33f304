// The panel: rows of text under the picture, so that what the additions
// print is beside the picture, never over it. In a window the panel is extra
// rows under the picture, which keeps its size, its projection and its
// pixels; full screen it takes the bottom rows of the display mode, and the
// picture the rest, its aspect kept. With no rows asked for there is no
// panel, and the display window is as it was.
#pragma once

#include <cstdint>

extern struct DisplayPanel {
    int32_t lines; // rows of text it holds; 0: no panel
    // 1 while the screen shown prints in it. Full screen, a screen that
    // prints nothing (the menu) has the whole display mode for its picture.
    int32_t inUse;
} DisplayPanel;

// Pixels from one row's baseline to the next: the 18-pixel glyphs' tallest
// (about 13 pixels above the baseline) and deepest (4 below) never meet.
constexpr int32_t PanelLinePitch = 20;
// The first row's baseline below the panel's top, and the room under the
// last one's, which holds its descenders.
constexpr int32_t PanelFirstBaseline = 16;
constexpr int32_t PanelBottomRoom = 8;
constexpr int32_t PanelLeftMargin = 8;

// Where a row's cells start, from the left margin: the text's first cell at
// the first, each tab on to the next. The first is wide enough for a label
// ("quaternion", about 80 pixels), the others for the widest number with its
// name the additions print, about 110.
constexpr int32_t PanelStops[] = {0, 92, 212, 332, 452};
constexpr int32_t PanelStopCount = 5;

// No panel, as the program starts.
void ResetPanelState();

// The panel's height in pixels: 0 with no rows.
int32_t PanelHeight();

// The part of a client area of width x height that the picture takes, and
// the aspect its projection has.
struct PictureArea {
    int32_t x;
    int32_t y; // from the client area's bottom, as GL counts
    int32_t width;
    int32_t height;
    double aspect;
};
// ResizeViewport's: the picture's part of the client area it is given, kept
// for the panel to put back after each frame.
PictureArea PlacePicture(int32_t width, int32_t height);

// Each frame, before its picture: whether the screen prints in the panel.
// Full screen a change places the picture anew; in a window the panel's
// rows stay under the picture either way.
void UsePanel(bool inUse);

// Draws one row of the panel, in the colour given: the text's cells, split
// at its tabs, each at its stop (cells past the last stop are not drawn).
// Call between BeginPanel and EndPanel, after the picture is drawn; rows past
// the panel's are not drawn.
void BeginPanel();
void DrawPanelLine(int32_t row, float red, float green, float blue, const char* text);
// Puts back the picture's viewport and projection for the next frame.
void EndPanel();
