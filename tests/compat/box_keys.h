// The keys of a message box as Windows' boxes take them, one table for every
// side that reads a box's keys (the null side's typed keys, the terminal,
// the box on the X server): a box type, the keys typed in order, and the
// answer, each worked out by hand from what a Windows box does. A side that
// cannot type one of the words skips the case: only the terminal has an end
// of input, only a box with a frame a close button.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "compat/windows.h"

namespace boxkeys {

// Words: Enter, Space, Esc, Tab, S-Tab (Shift+Tab), Left, Right, Up, Down,
// a letter (Y, N, A, R, I, and lower case y, n at the terminal), Close (the
// frame's close button), EOF (the terminal's end of input).
struct Case {
    const char* name;
    UINT type;
    const char* keys;
    int answer;
};

inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name << " (" << c.keys << ")";
}

inline std::vector<std::string> Words(const char* keys) {
    std::istringstream in(keys);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

inline bool Uses(const Case& c, const std::string& word) {
    for (const std::string& each : Words(c.keys)) {
        if (each == word) {
            return true;
        }
    }
    return false;
}

// The program asks MB_YESNO (its question, Yes the default) and MB_OK (its
// notices); compat offers the other sets as well.
const Case kCases[] = {
    // A Yes/No question: Yes has the focus; Escape and the frame's close do
    // nothing, so the key after them answers.
    {"YesNoEnter", MB_YESNO, "Enter", IDYES},
    {"YesNoSpace", MB_YESNO, "Space", IDYES},
    {"YesNoEscapeDoesNothing", MB_YESNO, "Esc Enter", IDYES},
    {"YesNoEscapesThenN", MB_YESNO, "Esc Esc N", IDNO},
    {"YesNoCloseDoesNothing", MB_YESNO, "Close Enter", IDYES},
    {"YesNoTabThenEnter", MB_YESNO, "Tab Enter", IDNO},
    {"YesNoTabTwiceComesBack", MB_YESNO, "Tab Tab Enter", IDYES},
    {"YesNoShiftTabGoesRound", MB_YESNO, "S-Tab Enter", IDNO},
    {"YesNoRightThenSpace", MB_YESNO, "Right Space", IDNO},
    {"YesNoDownThenEnter", MB_YESNO, "Down Enter", IDNO},
    {"YesNoLeftGoesRound", MB_YESNO, "Left Enter", IDNO},
    {"YesNoTabThenUp", MB_YESNO, "Tab Up Enter", IDYES},
    {"YesNoN", MB_YESNO, "N", IDNO},
    {"YesNoY", MB_YESNO, "Y", IDYES},
    {"YesNoYWhereverTheFocus", MB_YESNO, "Tab Y", IDYES},
    {"YesNoOtherLettersDoNothing", MB_YESNO, "A R Enter", IDYES},
    {"YesNoEndOfInputIsNo", MB_YESNO, "EOF", IDNO},
    {"YesNoEndOfInputOnYes", MB_YESNO, "Tab Tab EOF", IDNO},
    {"YesNoSecondDefault", MB_YESNO | MB_DEFBUTTON2, "Enter", IDNO},
    {"YesNoSecondDefaultTab", MB_YESNO | MB_DEFBUTTON2, "Esc Tab Enter", IDYES},
    // A notice: Escape and the close are its one button.
    {"OkEscape", MB_OK, "Esc", IDOK},
    {"OkClose", MB_OK, "Close", IDOK},
    {"OkEnter", MB_OK | MB_ICONERROR, "Enter", IDOK},
    {"OkTabThenSpace", MB_OK, "Tab Space", IDOK},
    {"OkNDoesNothing", MB_OK, "N Enter", IDOK},
    {"OkEndOfInput", MB_OK, "EOF", IDOK},
    // With Cancel, Escape and the close are Cancel; OK and Cancel have no
    // letter.
    {"OkCancelEscape", MB_OKCANCEL, "Esc", IDCANCEL},
    {"OkCancelClose", MB_OKCANCEL, "Close", IDCANCEL},
    {"OkCancelEnter", MB_OKCANCEL, "Enter", IDOK},
    {"OkCancelTab", MB_OKCANCEL, "Tab Enter", IDCANCEL},
    {"OkCancelEndOfInput", MB_OKCANCEL, "EOF", IDCANCEL},
    {"YesNoCancelEscape", MB_YESNOCANCEL, "Esc", IDCANCEL},
    {"YesNoCancelN", MB_YESNOCANCEL, "N", IDNO},
    {"YesNoCancelLeftGoesRound", MB_YESNOCANCEL, "Left Enter", IDCANCEL},
    {"YesNoCancelRightAllRound", MB_YESNOCANCEL, "Right Right Right Space", IDYES},
    {"YesNoCancelClose", MB_YESNOCANCEL, "Close", IDCANCEL},
    {"RetryCancelEscape", MB_RETRYCANCEL, "Esc", IDCANCEL},
    {"RetryCancelR", MB_RETRYCANCEL, "R", IDRETRY},
    // No Cancel: as on a Yes/No question, Escape and the close do nothing.
    {"AbortRetryIgnoreEscape", MB_ABORTRETRYIGNORE, "Esc R", IDRETRY},
    {"AbortRetryIgnoreClose", MB_ABORTRETRYIGNORE, "Close I", IDIGNORE},
    {"AbortRetryIgnoreEnter", MB_ABORTRETRYIGNORE, "Enter", IDABORT},
};

inline std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

} // namespace boxkeys
