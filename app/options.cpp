/*
 * Reads option words against a table of rows and turns the outcome into text, settings and
 * overlays switched on. Read makes one pass: ReadWords sorts the words, TakeLong and TakeLetters
 * find the row, and Take checks its argument and expands the options it stands for by going back
 * through ReadWords. The pass shares one Reading, whose text collects what is to be said.
 * CheckOptions makes a pass that changes no settings; ReadOptions makes the same pass first and
 * applies the words in a second one if the first found nothing to stop for.
 */
#include "app/options.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/command_line.h"
#include "engine/axes.h"
#include "engine/challenge.h"
#include "engine/frame_readout.h"
#include "engine/key_sequence.h"
#include "engine/overlay.h"
#include "engine/presses.h"

namespace {

// An option's sequence of presses: null when it reads, else the reader's
// words for what is wrong (where, and which character), after the option.
const char* SequenceFault(const char* option, const char* sequence) {
    // Both are static: the returned words last until the next call, which overwrites them. Refuse
    // copies them into the reading's text at once.
    static KeySequence read;
    static char words[320];
    KeySequenceError fault = {};
    if (ReadKeySequence(sequence, read, fault)) {
        return nullptr;
    }
    char described[256];
    DescribeKeySequenceError(fault, described, sizeof described);
    std::snprintf(words, sizeof words, "option '--%s': %s", option, described);
    return words;
}

// --target's argument: a sequence of presses the challenge can aim at.
const char* CheckTarget(const char* sequence) {
    return SequenceFault("target", sequence);
}

// Take calls this in the applying pass, after CheckTarget has accepted the same argument.
void SetTarget(const char* sequence) {
    char fault[256];
    SetChallengeTarget(sequence, fault, sizeof fault);
}

// --keys's: the presses every object screen starts with.
const char* CheckKeys(const char* sequence) {
    return SequenceFault("keys", sequence);
}

// Given twice, --keys comes here twice, in command line order.
void SetKeys(const char* sequence) {
    char fault[256];
    SetStartKeys(sequence, fault, sizeof fault);
}

// The rows in the order --help lists them, which is the order their
// overlays draw in: the axes under the ghost, the readout's text last.
const ProgramOption Rows[] = {
    {"axes", 0, nullptr,
     "draw each object's own axes over it on the object\n"
     "screens (x blue, y green, z red), and the universe's\n"
     "small in the lower-left corner",
     &AxesOverlay, nullptr, nullptr, nullptr, OptionsRead::Start},
    {"challenge", 0, nullptr,
     "show a target orientation as a ghost on the object\n"
     "screens, with its axes, the angle still to go, the\n"
     "turns made and the par, and the object's axes (as\n"
     "--axes); N skips the target shown",
     &ChallengeOverlay, nullptr, nullptr, "--axes", OptionsRead::Start},
    {"frame", 0, nullptr,
     "show the frame readout on the demo screens: the stored\n"
     "axis vectors, their lengths and dot products, the turns\n"
     "made, the largest departure from orthonormal, the\n"
     "rotation since the screen was entered, yaw, pitch and\n"
     "roll, and the quaternion; beside the picture, not over it",
     &FrameReadoutOverlay, nullptr, nullptr, nullptr, OptionsRead::Start},
    {"keys", 0, "SEQ",
     "start every object screen with the presses SEQ made\n"
     "from the reset, written as for --target and as the\n"
     "panel shows the presses, so that a strip copied from\n"
     "it starts there again",
     &PressesOverlay, CheckKeys, SetKeys, nullptr, OptionsRead::Start},
    {"lesson", 0, nullptr, "the object's axes and the frame readout together,\nas --axes --frame",
     nullptr, nullptr, nullptr, "--axes --frame", OptionsRead::Start},
    {"target", 0, "SEQ",
     "the challenge with one target of one's own: where\n"
     "the presses SEQ lead from the reset, as U10 R10 ^D5\n"
     "(U D L R E P: Up, Down, Left, Right, End, Page Down;\n"
     "^ before one for Ctrl; a count after it for a run)",
     nullptr, CheckTarget, SetTarget, "--challenge", OptionsRead::Start},
    {"help", 'h', nullptr, "display this help and exit", nullptr, nullptr, nullptr, nullptr,
     OptionsRead::Help},
    {"version", 0, nullptr, "output version information and exit", nullptr, nullptr, nullptr,
     nullptr, OptionsRead::Version},
};

// The words a row's standsFor may split into.
constexpr int32_t StandsForLimit = 32;

// Appends at the terminator, so the text must already be a string; Read empties it before anything
// is said. Text that does not fit is cut at the end of the buffer.
void SayOn(OptionsSaid& said, const char* format, va_list arguments) {
    const size_t used = std::strlen(said.text);
    std::vsnprintf(said.text + used, sizeof said.text - used, format, arguments);
}

void Say(OptionsSaid& said, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    SayOn(said, format, arguments);
    va_end(arguments);
}

// How a row is written in the help: "  -h, --help", "      --keys=SEQ".
void SayLabel(OptionsSaid& said, const ProgramOption& row) {
    if (row.letter != 0) {
        Say(said, "  -%c, --%s", row.letter, row.name);
    } else {
        // Six blanks stand where "  -h, " would, so the long names line up.
        Say(said, "      --%s", row.name);
    }
    if (row.argument != nullptr) {
        Say(said, "=%s", row.argument);
    }
}

// Must agree with what SayLabel writes: 8 is the six columns before the name and its two dashes.
// For --keys=SEQ it is 8 + 4 + 1 + 3 = 16. A difference would push the first help line out of its
// column.
size_t LabelLength(const ProgramOption& row) {
    return 8 + std::strlen(row.name) + (row.argument ? 1 + std::strlen(row.argument) : 0);
}

// The help: each row's label, then its lines, in a column one space past
// the longest label.
void SayUsage(const OptionTable& table, const char* program, OptionsSaid& said) {
    Say(said,
        "Usage: %s [OPTION]\n"
        "Turn a square, a cube and an airplane about their own axes and the\n"
        "universe's, one fixed step per key press.\n"
        "\n",
        program);
    size_t column = 0;
    for (int32_t i = 0; i < table.count; ++i) {
        const size_t length = LabelLength(table.rows[i]) + 1;
        column = length > column ? length : column;
    }
    for (int32_t i = 0; i < table.count; ++i) {
        const ProgramOption& row = table.rows[i];
        SayLabel(said, row);
        // The first line is padded from the label's end, later ones from the left edge. In Rows
        // the longest label is --target=SEQ with 18, so the column is 19: --keys=SEQ gets 3 blanks
        // on its first line and 19 on the next.
        int width = static_cast<int>(column - LabelLength(row));
        for (const char* line = row.help; *line != '\0';) {
            const char* end = std::strchr(line, '\n');
            const int length = static_cast<int>(end ? end - line : std::strlen(line));
            Say(said, "%*s%.*s\n", width, "", length, line);
            width = static_cast<int>(column);
            // Steps over the line break if there is one; after the last line it lands on the
            // terminator, which ends the loop.
            line += length + (end ? 1 : 0);
        }
    }
    Say(said, "\nThe keys are listed on the Instructions screen and in orvexa(6).\n");
}

// The state of one pass, handed down through the expansion of standsFor as well, so that options
// reached that way are noted beside those typed.
struct Reading {
    const OptionTable& table;
    const char* program;
    OptionsSaid& said;
    bool apply;
    // Indexed by the row's place in the table and filled in the applying pass alone. An option
    // given twice is still one mark.
    bool given[OptionRowLimit]; // each row's overlay wanted
};

// The line every GNU program says after a mistake.
OptionsRead TryHelp(Reading& reading) {
    Say(reading.said, "\nTry '%s --help' for more information.\n", reading.program);
    return OptionsRead::Refused;
}

// A mistake: its line, then the line after it.
OptionsRead Refuse(Reading& reading, const char* format, ...) {
    Say(reading.said, "%s: ", reading.program);
    va_list arguments;
    va_start(arguments, format);
    SayOn(reading.said, format, arguments);
    va_end(arguments);
    return TryHelp(reading);
}

// Declared ahead because Take and ReadWords call each other. Nothing here stops a circle, so a
// row's standsFor must not lead back to the row itself; in Rows the longest chain is --target,
// --challenge, --axes.
OptionsRead ReadWords(Reading& reading, int32_t count, const char* const* words);

// A row given, with its argument (null when it takes none).
OptionsRead Take(Reading& reading, const ProgramOption& row, const char* argument) {
    // Comes before the expansion and the setting, so a refused argument has changed nothing. It
    // runs in both passes.
    if (row.check != nullptr) {
        if (const char* wrong = row.check(argument)) {
            return Refuse(reading, "%s", wrong);
        }
    }
    if (row.standsFor != nullptr) {
        // A copy, since SplitCommandLine writes over the line it splits.
        char line[512];
        std::snprintf(line, sizeof line, "%s", row.standsFor);
        char* words[StandsForLimit];
        // The count may exceed the pointers stored, hence the clamp when the words are read.
        const int32_t count = SplitCommandLine(line, words, StandsForLimit);
        const OptionsRead read =
            ReadWords(reading, count < StandsForLimit ? count : StandsForLimit, words);
        if (read != OptionsRead::Start) {
            return read;
        }
    }
    if (reading.apply) {
        // The subtraction gives the row's index, so row must be a reference into the table itself;
        // a copy of the row would give a meaningless index.
        reading.given[&row - reading.table.rows] = true;
        if (row.set != nullptr) {
            row.set(argument);
        }
    }
    // Anything but Start ends the reading at this word: after --help the remaining words are not
    // looked at, so a mistake among them goes unreported.
    return row.ends;
}

// "--name", "--name=argument", "--name argument", or a name's unique start.
OptionsRead TakeLong(Reading& reading, const char* word, int32_t& at, int32_t count,
                     const char* const* words) {
    const char* name = word + 2;
    const char* equals = std::strchr(name, '=');
    // Just the part before '=' is compared, so --t=U10 finds target. In --=U10 the length is 0,
    // which matches all the rows and is reported as ambiguous.
    const size_t length = equals ? static_cast<size_t>(equals - name) : std::strlen(name);
    // An exact name wins; else the one name that starts so.
    const ProgramOption* exact = nullptr;
    const ProgramOption* first = nullptr;
    int32_t starts = 0;
    for (int32_t i = 0; i < reading.table.count; ++i) {
        const ProgramOption& row = reading.table.rows[i];
        if (std::strncmp(row.name, name, length) == 0) {
            exact = std::strlen(row.name) == length ? &row : exact;
            first = first ? first : &row;
            ++starts;
        }
    }
    // With no exact match and several starts, found stays null and the branch below lists the
    // candidates.
    const ProgramOption* found = exact ? exact : starts == 1 ? first : nullptr;
    if (found == nullptr && starts > 1) {
        Say(reading.said, "%s: option '%s' is ambiguous; possibilities:", reading.program, word);
        for (int32_t i = 0; i < reading.table.count; ++i) {
            if (std::strncmp(reading.table.rows[i].name, name, length) == 0) {
                Say(reading.said, " '--%s'", reading.table.rows[i].name);
            }
        }
        return TryHelp(reading);
    }
    if (found == nullptr) {
        return Refuse(reading, "unrecognized option '%s'", word);
    }
    const char* argument = nullptr;
    if (equals != nullptr) {
        if (found->argument == nullptr) {
            return Refuse(reading, "option '--%s' doesn't allow an argument", found->name);
        }
        // Nothing after '=' gives an empty argument, not a missing one; the row's check decides
        // about it.
        argument = equals + 1;
    } else if (found->argument != nullptr) {
        if (at + 1 >= count) {
            return Refuse(reading, "option '--%s' requires an argument", found->name);
        }
        // Moves the caller's index on, so ReadWords does not read the argument again as a word of
        // its own. The next word is taken even if it begins with '-'. Inside an expansion, count
        // covers the expanded words, so an argument is not drawn from the outer command line.
        argument = words[++at];
    }
    return Take(reading, *found, argument);
}

// "-h", letters run together ("-hx"), a letter's argument joined ("-kSEQ")
// or the next word.
OptionsRead TakeLetters(Reading& reading, const char* word, int32_t& at, int32_t count,
                        const char* const* words) {
    for (const char* letter = word + 1; *letter != '\0'; ++letter) {
        const ProgramOption* found = nullptr;
        for (int32_t i = 0; i < reading.table.count; ++i) {
            // Rows without a letter hold 0 and cannot match, as the loop stops at the terminator.
            if (reading.table.rows[i].letter == *letter) {
                found = &reading.table.rows[i];
            }
        }
        if (found == nullptr) {
            return Refuse(reading, "invalid option -- '%c'", *letter);
        }
        const char* argument = nullptr;
        if (found->argument != nullptr) {
            // The rest of the word is the argument, even where its characters are letters of other
            // options.
            if (letter[1] != '\0') {
                argument = letter + 1;
            } else if (at + 1 < count) {
                argument = words[++at];
            } else {
                return Refuse(reading, "option requires an argument -- '%c'", *letter);
            }
        }
        const OptionsRead read = Take(reading, *found, argument);
        // Once an argument is taken the word is used up; going on would read the argument's
        // characters as options.
        if (read != OptionsRead::Start || argument != nullptr) {
            return read;
        }
    }
    return OptionsRead::Start;
}

// The options in order, the words that are not options set aside as getopt
// sets them aside (after "--" every word is one); the first of those is a
// mistake once the options are read.
OptionsRead ReadWords(Reading& reading, int32_t count, const char* const* words) {
    const char* stray = nullptr;
    bool optionsEnded = false;
    for (int32_t at = 0; at < count; ++at) {
        const char* word = words[at];
        OptionsRead read = OptionsRead::Start;
        // A lone "-" counts as a stray word, and so does an empty one, whose first character
        // already decides the test before word[1] is read.
        if (optionsEnded || word[0] != '-' || word[1] == '\0') {
            stray = stray ? stray : word;
        } else if (std::strcmp(word, "--") == 0) {
            // Local to this call: a "--" among expanded words would not end the options of the
            // outer command line.
            optionsEnded = true;
        } else if (word[1] == '-') {
            read = TakeLong(reading, word, at, count, words);
        } else {
            read = TakeLetters(reading, word, at, count, words);
        }
        if (read != OptionsRead::Start) {
            return read;
        }
    }
    // Waits for the end of the loop, so a stray word before --help still gets the help, and a bad
    // option after it is reported instead of it.
    if (stray != nullptr) {
        return Refuse(reading, "unexpected argument '%s'", stray);
    }
    return OptionsRead::Start;
}

OptionsRead Read(const OptionTable& table, int32_t count, const char* const* words,
                 const char* program, OptionsSaid& said, bool apply) {
    said.text[0] = '\0';
    // The empty braces clear all the marks. The table may have at most OptionRowLimit rows, or
    // Take would write beyond them.
    Reading reading = {table, program, said, apply, {}};
    if (count > OptionWordLimit) {
        return Refuse(reading, "more than %d words on the command line", OptionWordLimit);
    }
    const OptionsRead read = ReadWords(reading, count, words);
    // In the table's order, whatever the command line's: the order they draw in.
    // Every addition keeps the presses (their strip, undo and redo), last in
    // the list: they play the start keys once the others have entered a screen.
    bool presses = false;
    // A checking pass has no marks, so this loop switches nothing on then.
    for (int32_t i = 0; i < table.count && read == OptionsRead::Start; ++i) {
        const Overlay* overlay = table.rows[i].overlay;
        if (reading.given[i] && overlay == &PressesOverlay) {
            presses = true;
        } else if (reading.given[i] && overlay != nullptr) {
            SwitchOnOverlay(*overlay);
        }
    }
    // AnyOverlayOn takes nothing from this reading, so apply is tested as well: a check must not
    // switch on the presses because of overlays that were on already. With no options given and no
    // overlay on, the presses stay off.
    if (apply && read == OptionsRead::Start && (presses || AnyOverlayOn() != 0)) {
        SwitchOnOverlay(PressesOverlay);
    }
    // A reading that reaches Help or Version has said nothing so far, so the text holds the answer
    // alone.
    if (read == OptionsRead::Help) {
        SayUsage(table, program, said);
    } else if (read == OptionsRead::Version) {
        Say(said, "orvexa %s\n", ORVEXA_VERSION);
    }
    return read;
}

} // namespace

// A row added to Rows beyond the limit stops the build here instead of being marked outside the
// array.
static_assert(sizeof Rows / sizeof Rows[0] <= OptionRowLimit, "more rows than a reading notes");
const OptionTable ProgramOptions = {Rows, static_cast<int32_t>(sizeof Rows / sizeof Rows[0])};

// Leaves settings and overlays as they were, so the words can be read again later to apply them.
OptionsRead CheckOptions(const OptionTable& table, int32_t count, const char* const* words,
                         const char* program, OptionsSaid& said) {
    return Read(table, count, words, program, said, false);
}

// Checking the whole line first keeps a refused one from being half applied: in --keys=U10 --nope,
// a single applying pass would have set the start keys before reaching the mistake. After Start
// the text is empty.
OptionsRead ReadOptions(const OptionTable& table, int32_t count, const char* const* words,
                        const char* program, OptionsSaid& said) {
    const OptionsRead read = Read(table, count, words, program, said, false);
    if (read == OptionsRead::Start) {
        Read(table, count, words, program, said, true);
    }
    return read;
}
