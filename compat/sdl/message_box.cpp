// Message boxes on SDL's. Where SDL cannot show one (no display, or an X
// server without the core fonts its box draws with), the reason goes to
// standard error and a terminal on standard input is asked instead; only
// with neither does the box take the answer Escape would give.
// Refuses: showing a box where SDL has no display or cannot show one (then
// the terminal, or Escape's answer, as above).
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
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

// One line from the descriptor, without its line feed; false at end of input.
bool ReadLine(int fd, char* line, size_t size) {
    size_t length = 0;
    for (;;) {
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got <= 0) {
            line[length] = '\0';
            return false; // end of input, even after part of a line
        }
        if (c == '\n') {
            break;
        }
        if (length + 1 < size) {
            line[length++] = c;
        }
    }
    while (length > 0 && isspace(static_cast<unsigned char>(line[length - 1]))) {
        --length; // a carriage return, trailing blanks
    }
    line[length] = '\0';
    return true;
}

// The button a typed word names: its whole name or a start of it that no
// other button shares, in any case. -1 when it names none or several.
int NamedButton(const Buttons& set, const char* word) {
    while (isspace(static_cast<unsigned char>(*word))) {
        ++word;
    }
    const size_t length = strlen(word);
    int found = -1;
    for (int i = 0; i < set.count && length > 0; ++i) {
        if (strncasecmp(set.buttons[i].text, word, length) == 0) {
            if (strlen(set.buttons[i].text) == length) {
                return i;
            }
            found = found == -1 ? i : -2;
        }
    }
    return found < 0 ? -1 : found;
}

// "YES/No? ": the buttons by name, the one Enter gives in capitals.
void WritePrompt(FILE* out, const Buttons& set, int defaultButton) {
    for (int i = 0; i < set.count; ++i) {
        if (i > 0) {
            fputc('/', out);
        }
        for (const char* c = set.buttons[i].text; *c != '\0'; ++c) {
            fputc(i == defaultButton ? toupper(static_cast<unsigned char>(*c)) : *c, out);
        }
    }
    fputs("? ", out);
    fflush(out);
}

// Asks on the terminal that standard input is: Enter gives the default
// button, end of input the Escape button, anything unknown asks again.
int AskOnTerminal(const Buttons& set, int defaultButton, const char* caption, const char* text) {
    FILE* out = nullptr;
    const char* terminal = ttyname(STDIN_FILENO);
    const int fd = terminal != nullptr ? open(terminal, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
    if (fd >= 0) {
        out = fdopen(fd, "w");
    }
    FILE* to = out != nullptr ? out : stderr;
    fprintf(to, "%s: %s\n", caption, text);
    int answer = set.buttons[set.escape].id;
    for (;;) {
        WritePrompt(to, set, defaultButton);
        char line[64];
        if (!ReadLine(STDIN_FILENO, line, sizeof line)) {
            fputc('\n', to);
            break;
        }
        const int button = line[0] == '\0' ? defaultButton : NamedButton(set, line);
        if (button >= 0) {
            answer = set.buttons[button].id;
            break;
        }
    }
    if (out != nullptr) {
        fclose(out);
    } else if (fd >= 0) {
        close(fd);
    }
    return answer;
}

// Where no box can show: a terminal on standard input is asked; without
// one the text goes to standard error and the box takes Escape's answer.
int AnswerWithoutBox(const BoxRequest& request) {
    const Buttons& set = *request.set;
    if (isatty(STDIN_FILENO)) {
        return AskOnTerminal(set, request.defaultButton, request.caption, request.text);
    }
    fprintf(stderr, "%s: %s\n", request.caption, request.text);
    fflush(stderr);
    return set.buttons[set.escape].id;
}

// SDL's X11 box draws in a child process and, where it fails, SDL tries
// other programs (zenity): their lines are not the program's, so standard
// error is kept from them. Gives SDL's result.
int ShowSdlBox(const SDL_MessageBoxData& box, int* answer) {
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

} // namespace

int ShowMessageBox(const BoxRequest& request) {
    const Buttons* set = request.set;
    const int defaultButton = request.defaultButton;
    const char* text = request.text;
    const char* caption = request.caption;
    SDL_MessageBoxButtonData buttons[3] = {};
    for (int i = 0; i < set->count; ++i) {
        buttons[i].buttonid = set->buttons[i].id;
        buttons[i].text = set->buttons[i].text;
        if (i == defaultButton) {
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
    const SDL_MessageBoxData box{flags, parent, caption, text, set->count, buttons, nullptr};
    const int escape = set->buttons[set->escape].id;
    if (AskedToEnd()) {
        // A signal ended the box before: the program ends as without boxes.
        fprintf(stderr, "%s: %s\n", caption, text);
        fflush(stderr);
        return escape;
    }
    if (!StartVideo()) {
        // Not SDL's own fallbacks: with no display they run other programs.
        Refuse("MessageBoxA", "SDL cannot show the box: %s", VideoProblem());
        return AnswerWithoutBox(request);
    }
    int answer = -1;
    FinishPreparingFonts(); // SDL's X11 box is drawn by a child process
    BeginBoxProcess();
    const int shown = ShowSdlBox(box, &answer);
    switch (EndBoxProcess()) {
    case BoxEnd::Signalled: // the signal's own handling ends the program
    case BoxEnd::Closed:    // another client destroyed the box: closed without a button
        return escape;
    default:
        break;
    }
    if (shown != 0) {
        // SDL's error is its last fallback's (zenity's), not its X11 box's.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr && strcmp(driver, "x11") == 0 && !XServerHasBoxFonts()) {
            Refuse("MessageBoxA", "SDL cannot show the box: %s", NoBoxFonts);
        } else {
            Refuse("MessageBoxA", "SDL cannot show the box: %s", SDL_GetError());
        }
        return AnswerWithoutBox(request);
    }
    // Closing the box without a button is Escape.
    return answer >= 0 ? answer : escape;
}

} // namespace compat
