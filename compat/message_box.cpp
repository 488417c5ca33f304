// Message boxes on SDL's; without a display the box goes to standard error.
#include <cstdio>

#include "compat/objects.h"

namespace {

// Turns a MessageBoxA request into an SDL message box and returns the id of the pressed button.
// The type bits pick a row of the button table, which supplies the labels, the ids and the Escape
// choice. That same Escape choice is the result when SDL cannot show the box or it is closed
// without a button.
struct Button {
    const char* text;
    int id;
};

struct Buttons {
    UINT type;
    int count;
    Button buttons[3];
    // An index into buttons, not an id: 1 in the MB_YESNO row means IDNO.
    int escape; // the button Escape presses, and the answer where no box can show
};

const Buttons buttonSets[] = {
    {MB_OK, 1, {{"OK", IDOK}}, 0},
    {MB_OKCANCEL, 2, {{"OK", IDOK}, {"Cancel", IDCANCEL}}, 1},
    {MB_ABORTRETRYIGNORE, 3, {{"Abort", IDABORT}, {"Retry", IDRETRY}, {"Ignore", IDIGNORE}}, 0},
    {MB_YESNOCANCEL, 3, {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}}, 2},
    {MB_YESNO, 2, {{"Yes", IDYES}, {"No", IDNO}}, 1},
    {MB_RETRYCANCEL, 2, {{"Retry", IDRETRY}, {"Cancel", IDCANCEL}}, 1},
};

// SDL has no question icon, so a question shares the information one.
Uint32 IconFlags(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
        return SDL_MESSAGEBOX_WARNING;
    case MB_ICONINFORMATION:
    case MB_ICONQUESTION:
        return SDL_MESSAGEBOX_INFORMATION;
    default:
        return 0;
    }
}

} // namespace

extern "C" {

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    const Window* owner = LookupWindow(hWnd);
    if (hWnd != NULL && owner == nullptr) {
        return 0; // an owner that does not exist
    }
    // A type that matches no row keeps this first one, a plain OK box.
    const Buttons* set = &buttonSets[0];
    for (const Buttons& candidate : buttonSets) {
        if (candidate.type == (uType & MB_TYPEMASK)) {
            set = &candidate;
        }
    }
    const char* text = lpText != NULL ? lpText : "";
    const char* caption = lpCaption != NULL ? lpCaption : "Error";
    // The default button's number sits in bits 8 and up: MB_DEFBUTTON2 (0x100) gives index 1.
    // MB_DEFBUTTON3 gives 2, which a two-button set lacks, so it falls back to 0.
    int defaultButton = static_cast<int>((uType & MB_DEFMASK) >> 8);
    defaultButton = defaultButton < set->count ? defaultButton : 0;

    SDL_MessageBoxButtonData buttons[3] = {};
    for (int i = 0; i < set->count; ++i) {
        buttons[i].buttonid = set->buttons[i].id;
        buttons[i].text = set->buttons[i].text;
        if (i == defaultButton) {
            buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        // One button can carry both flags, as the single OK does.
        if (i == set->escape) {
            buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
    }
    Uint32 flags = IconFlags(uType);
#if SDL_VERSION_ATLEAST(2, 24, 0)
    flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT; // in Windows' order
#endif
    const SDL_MessageBoxData box{
        flags,  owner != nullptr ? owner->sdl : nullptr, caption, text, set->count, buttons,
        nullptr};
    int answer = -1;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        fprintf(stderr, "%s: %s\n", caption, text);
        fflush(stderr);
        return set->buttons[set->escape].id;
    }
    // Closing the box without a button is Escape.
    return answer >= 0 ? answer : set->buttons[set->escape].id;
}

} // extern "C"
