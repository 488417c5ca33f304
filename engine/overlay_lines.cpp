/*
 * Fills a fixed table of text rows through a cursor, `next`, while `count` stays one past the
 * highest row written since the last clear. Rows the cursor skips are blanked only when a later
 * line lands beyond them.
 */
#include "engine/overlay_lines.h"

#include <cstdarg>
#include <cstdio>

struct OverlayLines OverlayLines = {{}, 0, 0};

void ClearOverlayLines() {
    OverlayLines.count = 0;
    OverlayLines.next = 0;
}

void StartOverlayRows(int32_t row) {
    OverlayLines.next = row;
}

void AddOverlayLine(const RGBColour& colour, const char* format, ...) {
    const int32_t row = OverlayLines.next;
    if (row < 0 || row >= OverlayLineLimit) {
        return;
    }
    // With count 2 and row 5, this empties rows 2 to 4, which may still hold an earlier frame's
    // text.
    for (; OverlayLines.count < row; ++OverlayLines.count) {
        OverlayLines.lines[OverlayLines.count].text[0] = '\0';
    }
    OverlayLine& line = OverlayLines.lines[row];
    OverlayLines.next = row + 1;
    if (OverlayLines.count <= row) {
        OverlayLines.count = row + 1;
    }
    line.colour = colour;
    va_list values;
    va_start(values, format);
    if (std::vsnprintf(line.text, sizeof line.text, format, values) < 0) {
        line.text[0] = '\0';
    }
    va_end(values);
}
