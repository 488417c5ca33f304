// How a program shows the lines the additions print: the native programs in
// the display window's panel, drawn with the bitmap font after the picture;
// the page's entry puts its own view in place, as page text.
#pragma once

#include <cstdint>

struct LinesView {
    // Before the window first opens: the most rows the lines can take.
    void (*reserve)(int32_t rows);
    // After each frame's picture, with the frame's lines made.
    void (*show)();
};

extern LinesView linesView;

// The panel's view, as the program starts.
void ResetLinesViewState();
