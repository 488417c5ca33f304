#include "app/lines_view.h"

#include "engine/overlay_lines.h"
#include "platform/panel.h"

namespace {

void ReservePanel(int32_t rows) {
    DisplayPanel.lines = rows;
}

// With no lines the panel stays as the picture's clear left it: black, and
// without a panel nothing at all is drawn, so the picture is as described.
void DrawLinesInPanel() {
    if (DisplayPanel.lines == 0 || OverlayLines.count == 0) {
        return;
    }
    BeginPanel();
    for (int32_t i = 0; i < OverlayLines.count; ++i) {
        const OverlayLine& line = OverlayLines.lines[i];
        DrawPanelLine(i, line.colour.red, line.colour.green, line.colour.blue, line.text);
    }
    EndPanel();
}

constexpr LinesView PanelView = {ReservePanel, DrawLinesInPanel};

} // namespace

LinesView linesView = PanelView;

void ResetLinesViewState() {
    linesView = PanelView;
}
