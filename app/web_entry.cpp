// The page's entry: the page's query read as the program's options, as
// their words (?frame&challenge is --frame --challenge), then WinMain with
// them as its command line; when it returns, the page says the program has
// ended. What the reader says of a query it refuses (or of ?help) is shown
// on the page, in the native program's words, and the program starts
// without the query. The page names no option: the table does.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/win32.h"
#include "app/command_line.h"
#include "app/options.h"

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
// clang-format on

int main() {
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
