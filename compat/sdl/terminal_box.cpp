// A message box asked on the terminal that standard input is, where no box
// can show: the caption and text, then the buttons on one line, the focused
// one in brackets ("[Yes]  No "), redrawn in place as the focus moves. The
// keys are read one at a time and do what they do in the box
// (box_keys.cpp): Tab, Shift+Tab and the arrows move the focus, Enter and
// Space press the focused button, a button's letter that one; Escape only
// where it presses a button. End of input (Ctrl+D, or the terminal gone)
// gives the answer where no one can answer: No for a question.
// Refuses nothing: a key it does not know does nothing.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "compat/sdl/objects.h"

namespace compat {

namespace {

constexpr unsigned char EndOfInput = 0x04; // Ctrl+D
constexpr unsigned char Escape = 0x1b;
// How long the rest of an arrow's sequence may take after its Escape.
constexpr int SequenceMilliseconds = 50;

// A byte read after an Escape that began no sequence, read next.
int kept = -1;

// One byte; false at the end of input.
bool ReadByte(unsigned char* c) {
    if (kept >= 0) {
        *c = static_cast<unsigned char>(kept);
        kept = -1;
        return true;
    }
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, c, 1);
        if (got == 1) {
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return false;
    }
}

// One byte that follows at once, as the rest of a key's sequence does.
bool ReadFollowing(unsigned char* c) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    return poll(&ready, 1, SequenceMilliseconds) > 0 && ReadByte(c);
}

// What follows Escape and '[' or 'O': the arrows, Shift+Tab; 0 for another
// key's sequence, read to its end.
UINT SequenceKey(bool* shift) {
    unsigned char c = 0;
    while (ReadFollowing(&c)) {
        if (c >= 0x40 && c <= 0x7e) {
            switch (c) {
            case 'A':
                return VK_UP;
            case 'B':
                return VK_DOWN;
            case 'C':
                return VK_RIGHT;
            case 'D':
                return VK_LEFT;
            case 'Z':
                *shift = true;
                return VK_TAB;
            default:
                return 0;
            }
        }
    }
    return 0;
}

// The next key as Windows names it (0 for one that does nothing in a box);
// false at the end of input.
bool ReadKey(UINT* key, bool* shift) {
    unsigned char c = 0;
    *shift = false;
    *key = 0;
    if (!ReadByte(&c) || c == EndOfInput) {
        return false;
    }
    switch (c) {
    case '\r':
    case '\n':
        *key = VK_RETURN;
        break;
    case ' ':
        *key = VK_SPACE;
        break;
    case '\t':
        *key = VK_TAB;
        break;
    case Escape: {
        unsigned char next = 0;
        if (!ReadFollowing(&next)) {
            *key = VK_ESCAPE;
        } else if (next == '[' || next == 'O') {
            *key = SequenceKey(shift);
        } else {
            kept = next; // Escape alone, then another key
            *key = VK_ESCAPE;
        }
        break;
    }
    default:
        *key = isalpha(c) ? static_cast<UINT>(toupper(c)) : 0;
        break;
    }
    return true;
}

// The buttons, the focused one in brackets: every button takes the same
// room either way, so a redraw after a carriage return covers the last.
void WriteButtons(FILE* out, const BoxFocus& box) {
    fputc('\r', out);
    for (int i = 0; i < box.set->count; ++i) {
        const bool focused = i == box.focused;
        fprintf(out, "%s%c%s%c", i > 0 ? " " : "", focused ? '[' : ' ', box.set->buttons[i].text,
                focused ? ']' : ' ');
    }
    fflush(out);
}

} // namespace

int AskOnTerminal(const BoxRequest& request) {
    FILE* out = nullptr;
    const char* terminal = ttyname(STDIN_FILENO);
    const int fd = terminal != nullptr ? open(terminal, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
    if (fd >= 0) {
        out = fdopen(fd, "w");
    }
    FILE* to = out != nullptr ? out : stderr;
    fprintf(to, "%s: %s\n", request.caption, request.text);
    // Each key as it is typed, not echoed; Ctrl+C still interrupts.
    termios before{};
    const bool keys = tcgetattr(STDIN_FILENO, &before) == 0;
    if (keys) {
        termios raw = before;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    kept = -1;
    BoxFocus box = FocusOnOpening(request);
    int answer = request.set->buttons[request.set->unanswered].id;
    WriteButtons(to, box);
    UINT key = 0;
    bool shift = false;
    while (ReadKey(&key, &shift)) {
        const int was = box.focused;
        const int pressed = PressBoxKey(&box, key, shift);
        if (pressed >= 0) {
            answer = request.set->buttons[pressed].id;
            break;
        }
        if (box.focused != was) {
            WriteButtons(to, box);
        }
    }
    fputc('\n', to);
    fflush(to);
    if (keys) {
        tcsetattr(STDIN_FILENO, TCSANOW, &before);
    }
    if (out != nullptr) {
        fclose(out);
    } else if (fd >= 0) {
        close(fd);
    }
    return answer;
}

} // namespace compat
