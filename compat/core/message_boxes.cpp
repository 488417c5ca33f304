// MessageBoxA's request, the same on every side: the owner, the buttons of
// its type and its default button; the side shows the box (ShowMessageBox).
// Refuses: an owner that is no window, and a type of none of the six button
// sets. A default button beyond the set is its first, as on Windows.
#include "compat/core/side.h"

using namespace compat;

namespace compat {

namespace {

// As Windows gives them: Escape and the frame's close press Cancel where
// there is one and OK where it is the only button; a Yes/No question and
// Abort/Retry/Ignore take no answer from them. Where no one can answer, a
// question is No and a choice with Cancel is Cancel.
const Buttons buttonSets[] = {
    {MB_OK, 1, {{"OK", IDOK, 0}}, 0, 0},
    {MB_OKCANCEL, 2, {{"OK", IDOK, 0}, {"Cancel", IDCANCEL, 0}}, 1, 1},
    {MB_ABORTRETRYIGNORE,
     3,
     {{"Abort", IDABORT, 'A'}, {"Retry", IDRETRY, 'R'}, {"Ignore", IDIGNORE, 'I'}},
     -1,
     0},
    {MB_YESNOCANCEL, 3, {{"Yes", IDYES, 'Y'}, {"No", IDNO, 'N'}, {"Cancel", IDCANCEL, 0}}, 2, 2},
    {MB_YESNO, 2, {{"Yes", IDYES, 'Y'}, {"No", IDNO, 'N'}}, -1, 1},
    {MB_RETRYCANCEL, 2, {{"Retry", IDRETRY, 'R'}, {"Cancel", IDCANCEL, 0}}, 1, 1},
};

} // namespace

} // namespace compat

extern "C" {

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    const Window* owner = LookupWindow(hWnd);
    if (hWnd != NULL && owner == nullptr) {
        Refuse("MessageBoxA", "no such owner window");
        return 0;
    }
    const Buttons* set = nullptr;
    for (const Buttons& candidate : buttonSets) {
        if (candidate.type == (uType & MB_TYPEMASK)) {
            set = &candidate;
        }
    }
    if (set == nullptr) {
        Refuse("MessageBoxA", "no button set 0x%x", static_cast<unsigned>(uType & MB_TYPEMASK));
        return 0;
    }
    int defaultButton = static_cast<int>((uType & MB_DEFMASK) >> 8);
    defaultButton = defaultButton < set->count ? defaultButton : 0;
    return ShowMessageBox(BoxRequest{owner, set, defaultButton,
                                     lpCaption != NULL ? lpCaption : "Error",
                                     lpText != NULL ? lpText : "", uType});
}

} // extern "C"
