// Message boxes on the SDL side: compat's own box on the X server
// (x11_box.cpp), which keeps Windows' keys and takes the focus; SDL's box on
// another video driver. Where neither can show one (no display, or an X
// server without the core fonts both draw with), the reason goes to
// standard error and a terminal on standard input is asked instead
// (terminal_box.cpp); only with neither does the box take the answer given
// where no one can answer (No for a question).
// Refuses: showing a box where there is no display or the box cannot open
// (then SDL's box, the terminal, or that answer, as above).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "compat/sdl/objects.h"
#include "compat/sdl/x11.h"

namespace compat {

namespace {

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

int Unanswered(const BoxRequest& request) {
    return request.set->buttons[request.set->unanswered].id;
}

// Where no box can show: a terminal on standard input is asked; without
// one the text goes to standard error and the box takes the answer given
// where no one can answer.
int AnswerWithoutBox(const BoxRequest& request) {
    if (isatty(STDIN_FILENO)) {
        return AskOnTerminal(request);
    }
    fprintf(stderr, "%s: %s\n", request.caption, request.text);
    fflush(stderr);
    return Unanswered(request);
}

// SDL's X11 box draws in a child process and, where it fails, SDL tries
// other programs (zenity): their lines are not the program's, so standard
// error is kept from them. Gives SDL's result.
int ShowQuietly(const SDL_MessageBoxData& box, int* answer) {
    fflush(stderr);
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && quiet >= 0) {
        dup2(quiet, STDERR_FILENO);
    }
    const int shown = SDL_ShowMessageBox(&box, answer);
    if (saved >= 0 && quiet >= 0) {
        dup2(saved, STDERR_FILENO);
    }
    if (saved >= 0) {
        close(saved);
    }
    if (quiet >= 0) {
        close(quiet);
    }
    return shown;
}

// SDL's box: Enter presses the default button and Escape the escape one,
// where the set has one; SDL cannot move the focus.
int ShowSdlBox(const BoxRequest& request) {
    const Buttons* set = request.set;
    SDL_MessageBoxButtonData buttons[3] = {};
    for (int i = 0; i < set->count; ++i) {
        buttons[i].buttonid = set->buttons[i].id;
        buttons[i].text = set->buttons[i].text;
        if (i == request.defaultButton) {
            buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        if (i == set->escape) {
            buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
    }
    Uint32 flags = IconFlags(request.type);
#if SDL_VERSION_ATLEAST(2, 24, 0)
    flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT; // in Windows' order
#endif
    SDL_Window* parent = request.owner != nullptr ? request.owner->surface->sdl : nullptr;
    const SDL_MessageBoxData box{flags,      parent,  request.caption, request.text,
                                 set->count, buttons, nullptr};
    for (;;) {
        int answer = -1;
        FinishPreparingFonts(); // SDL's X11 box is drawn by a child process
        BeginBox(true);
        const int shown = ShowQuietly(box, &answer);
        switch (EndBox()) {
        case BoxEnd::Signalled: // the signal's own handling ends the program
        case BoxEnd::Closed:    // another client destroyed the box
            return Unanswered(request);
        default:
            break;
        }
        if (shown != 0) {
            Refuse("MessageBoxA", "SDL cannot show the box: %s", SDL_GetError());
            return AnswerWithoutBox(request);
        }
        if (answer >= 0) {
            return answer;
        }
        // Closed by its frame: Escape's button, and where there is none the
        // box stays, shown again.
        if (set->escape >= 0) {
            return set->buttons[set->escape].id;
        }
    }
}

} // namespace

int ShowMessageBox(const BoxRequest& request) {
    if (AskedToEnd()) {
        // A signal ended the box before: the program ends as without boxes.
        fprintf(stderr, "%s: %s\n", request.caption, request.text);
        fflush(stderr);
        return Unanswered(request);
    }
    if (!StartVideo()) {
        // Not SDL's own fallbacks: with no display they run other programs.
        Refuse("MessageBoxA", "SDL cannot show the box: %s", VideoProblem());
        return AnswerWithoutBox(request);
    }
    if (strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
        return ShowSdlBox(request);
    }
    int pressed = -1;
    char why[160] = "";
    BeginBox(false);
    const XBoxEnd end = ShowXBox(request, &pressed, why, sizeof why);
    EndBox();
    switch (end) {
    case XBoxEnd::Pressed:
        return request.set->buttons[pressed].id;
    case XBoxEnd::Destroyed: // closed without a button, by another client
    case XBoxEnd::Signalled:
        return Unanswered(request);
    case XBoxEnd::NoFonts: // SDL's X11 box draws with the same fonts
        Refuse("MessageBoxA", "cannot draw the box: %s", why);
        return AnswerWithoutBox(request);
    case XBoxEnd::CannotOpen:
        break;
    }
    Refuse("MessageBoxA", "cannot draw the box: %s; SDL's box instead", why);
    return ShowSdlBox(request);
}

} // namespace compat
