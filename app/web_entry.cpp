// The page's entry: the page's query read as the program's options, as
// their words (?frame&challenge is --frame --challenge), then WinMain with
// them as its command line; when it returns, the page says the program has
// ended. What the reader says of a query it refuses (or of ?help) is shown
// on the page, in the native program's words, and the program starts
// without the query. The page names no option: the table does.
#include <emscripten.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "app/command_line.h"
#include "app/lines_view.h"
#include "app/options.h"
#include "engine/overlay_lines.h"

// clang-format off
EM_JS(void, WebProgramEnded, (int status), {
    if (Module["onProgramEnded"]) {
        Module["onProgramEnded"](status);
    }
});

EM_JS(int, WebQueryLength, (), {
    return lengthBytesUTF8(location.search);
});

EM_JS(void, WebCopyQuery, (char* buffer, int size), {
    stringToUTF8(location.search, buffer, size);
});

// The page's element for the reader's words (app/web/index.html).
EM_JS(void, WebShowOptionsSaid, (const char* text), {
    const said = document.getElementById("options-said");
    if (said) {
        said.textContent = UTF8ToString(text);
        said.hidden = false;
    }
});
// The additions' lines as page text: one block a line, one box a cell, each
// at least as wide as its column (and the empty cells after it), so the
// numbers line up where there is room and a line wraps where there is not.
// The tabs and line feeds stay in the text, so what is copied from it has
// its cells apart. The text keeps the rows it may hold, so the page does not
// move as the lines come and go.
EM_JS(void, WebReserveLines, (int rows), {
    const box = document.getElementById("lines");
    if (box) {
        box.style.minHeight = rows > 0 ? (rows * 1.4) + "em" : "";
        box.hidden = rows == 0;
    }
});

EM_JS(void, WebShowLines, (const char* text), {
    const box = document.getElementById("lines");
    if (!box) {
        return;
    }
    // The columns' least widths are the page's: a label's, then a number's.
    const width = (first, count) => {
        const label = first == 0 ? 1 : 0;
        return "calc(" + label + " * var(--label) + " + (count - label) + " * var(--number))";
    };
    const shown = UTF8ToString(text);
    const lines = shown == "" ? [] : shown.split("\n");
    box.replaceChildren(...lines.map((line) => {
        const row = document.createElement("div");
        const cells = line.split("\t");
        for (let i = 0; i < cells.length;) {
            let span = 1;
            while (i + span < cells.length && cells[i + span] == "") {
                ++span;
            }
            const cell = document.createElement("span");
            cell.textContent = cells[i];
            if (i + span < cells.length) {
                cell.style.minWidth = width(i, span);
            }
            row.append(cell);
            i += span;
            if (i < cells.length) {
                row.append("\t".repeat(span));
            }
        }
        return row;
    }));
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
    const int length = WebQueryLength();
    std::vector<char> query(static_cast<size_t>(length) + 1);
    WebCopyQuery(query.data(), static_cast<int>(query.size()));
    std::vector<char> buffer(QueryWordsSize(query.size()));
    static char* words[OptionWordLimit];
    const int32_t count =
        QueryWords(query.data(), buffer.data(), buffer.size(), words, OptionWordLimit);

    static OptionsSaid said;
    std::string commandLine;
    if (CheckOptions(ProgramOptions, count, words, "orvexa", said) == OptionsRead::Start) {
        commandLine.resize(JoinCommandLine(count, words, nullptr, 0));
        JoinCommandLine(count, words, &commandLine[0], commandLine.size() + 1);
    } else {
        WebShowOptionsSaid(said.text);
    }
    const int status = WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOW);
    WebProgramEnded(status);
    return status;
}
