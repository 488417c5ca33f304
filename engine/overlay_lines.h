// The lines of text the additions print, made once a frame in one table:
// each overlay that prints adds its lines when it draws. Each program shows
// them its own way (the native programs in the panel under the picture, the
// page as page text under the canvas), never over the picture.
#pragma once

#include <cstdint>

#include "engine/models.h"

constexpr int32_t OverlayLineLimit = 16;
// A line's text, tabs between its cells, and its NUL.
constexpr int32_t OverlayLineLength = 160;

struct OverlayLine {
    RGBColour colour;
    char text[OverlayLineLength];
};

// Rows below count that no overlay filled are empty lines.
extern struct OverlayLines {
    OverlayLine lines[OverlayLineLimit];
    int32_t count;
    int32_t next; // the row the next line goes in
} OverlayLines;

// Empty, as the program starts and as each frame begins.
void ClearOverlayLines();

// The next line goes in `row`, any rows before it left empty.
void StartOverlayRows(int32_t row);

// Adds a line by the printf conventions, cut to what a line holds; a tab
// starts the next cell. Past OverlayLineLimit rows nothing is added.
void AddOverlayLine(const RGBColour& colour, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
