// The page's entry: the program's WinMain with an empty command line; when
// it returns, the page says the program has ended. The page's ?frame asks for
// the frame readout, as --frame does on the native program, and ?challenge
// the challenge, as --challenge does.
#include <emscripten.h>

#include <cstring>

#include "platform/win32.h"
#include "app/lines_view.h"
#include "engine/overlay_lines.h"
#include "engine/challenge.h"
#include "engine/frame_readout.h"

// clang-format off
EM_JS(void, WebProgramEnded, (int status), {
    if (Module["onProgramEnded"]) {
        Module["onProgramEnded"](status);
    }
});

EM_JS(int, WebFrameReadoutAsked, (), {
    return Module["frameReadout"] ? 1 : 0;
});

EM_JS(int, WebChallengeAsked, (), {
    return Module["challenge"] ? 1 : 0;
});
// The additions' lines as page text: a table, one row a line and one cell
// each of its cells, a cell spanning the empty ones after it (so text
// copied from it keeps its tabs and line feeds). The text element keeps the
// rows it may hold, so the page does not move as the lines come and go.
EM_JS(void, WebReserveLines, (int rows), {
    const box = document.getElementById("lines");
    if (box) {
        box.style.minHeight = rows > 0 ? (rows * 1.35) + "em" : "";
        box.hidden = rows == 0;
    }
});

EM_JS(void, WebShowLines, (const char* text), {
    const box = document.getElementById("lines");
    if (!box) {
        return;
    }
    const shown = UTF8ToString(text);
    const lines = shown == "" ? [] : shown.split("\n");
    const cells = lines.map((line) => line.split("\t"));
    const columns = Math.max(1, ...cells.map((row) => row.length));
    const table = document.createElement("table");
    for (const row of cells) {
        const tr = table.insertRow();
        for (let i = 0; i < row.length; ++i) {
            let span = 1;
            while (i + span < row.length && row[i + span] == "") {
                ++span;
            }
            const td = tr.insertCell();
            td.textContent = row[i];
            // The last cell runs to the end of the row.
            td.colSpan = i + span == row.length ? columns - i : span;
            i += span - 1;
        }
    }
    box.replaceChildren(table);
});
// clang-format on

namespace {

// What the page shows now, and the frame's lines as one text to compare
// with it: a line feed between lines, their tabs kept.
char shownText[OverlayLineLimit * OverlayLineLength];
char frameText[OverlayLineLimit * OverlayLineLength];

void ReserveOnPage(int32_t rows) {
    WebReserveLines(rows);
}

// Only a change reaches the page, so its text stays put for selecting and
// copying while the lines stay the same.
void ShowOnPage() {
    size_t length = 0;
    for (int32_t i = 0; i < OverlayLines.count; ++i) {
        const char* text = OverlayLines.lines[i].text;
        const size_t size = std::strlen(text);
        if (i > 0) {
            frameText[length++] = '\n';
        }
        std::memcpy(frameText + length, text, size);
        length += size;
    }
    frameText[length] = '\0';
    if (std::strcmp(frameText, shownText) == 0) {
        return;
    }
    std::memcpy(shownText, frameText, length + 1);
    WebShowLines(shownText);
}

} // namespace

int main() {
    linesView = {ReserveOnPage, ShowOnPage};
    // The challenge draws before the readout.
    if (WebChallengeAsked() != 0) {
        SwitchOnOverlay(ChallengeOverlay);
    }
    if (WebFrameReadoutAsked() != 0) {
        SwitchOnOverlay(FrameReadoutOverlay);
    }
    static char commandLine[] = "";
    const int status = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    WebProgramEnded(status);
    return status;
}
