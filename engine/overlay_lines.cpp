#include "engine/overlay_lines.h"

#include <cstdarg>
#include <cstdio>

struct OverlayLines OverlayLines = {{}, 0};

void ClearOverlayLines() {
    OverlayLines.count = 0;
}

void AddOverlayLine(const RGBColour& colour, const char* format, ...) {
    if (OverlayLines.count == OverlayLineLimit) {
        return;
    }
    OverlayLine& line = OverlayLines.lines[OverlayLines.count++];
    line.colour = colour;
    va_list values;
    va_start(values, format);
    if (std::vsnprintf(line.text, sizeof line.text, format, values) < 0) {
        line.text[0] = '\0';
    }
    va_end(values);
}
