// The program's options, one table for its three programs: the native
// program's command line, orvexa.exe's (split by Windows' rules) and the
// page's query (?frame&challenge is --frame --challenge). Every program reads
// them with the one reader here, in GNU getopt's manner and words, so a
// mistake reads the same wherever it is made.
#pragma once

#include <cstddef>
#include <cstdint>

struct Overlay;

// What reading a command line comes to.
enum class OptionsRead : int32_t {
    Start,   // every option taken: the program starts with them
    Help,    // --help: the usage is in the said text, the program does not start
    Version, // --version: the version line is said
    Refused, // a mistake, said with the line that points to --help
};

// One option. A row names an overlay to switch on, or what it sets, or the
// options it stands for; any of them, or none (--help and --version end
// reading instead).
struct ProgramOption {
    const char* name;     // the long form's name: "frame" is --frame
    char letter;          // the short form's letter ('h' is -h), or 0 for none
    const char* argument; // what its argument is called in the help, or null: it takes none
    const char* help;     // its lines in the help, '\n' between them
    const Overlay* overlay;
    // Where the option takes an argument: null when the argument will do,
    // else what is wrong with it (said after the program's name).
    const char* (*check)(const char* argument);
    // Sets what the option asks for; its argument, or null when it takes none.
    void (*set)(const char* argument);
    // The options it stands for, as they are written on a command line
    // ("--frame --challenge"), or null.
    const char* standsFor;
    OptionsRead ends; // Start, or the reading it ends with (Help, Version)
};

// The most rows a table may have.
constexpr int32_t OptionRowLimit = 64;

// The rows are in the order the help lists them, and the order their
// overlays are switched on (and so drawn in), whatever the command line's.
struct OptionTable {
    const ProgramOption* rows;
    int32_t count; // at most OptionRowLimit
};

// The program's options.
extern const OptionTable ProgramOptions;

// What the reader has to say: the usage, the version line, or the mistake
// and the line after it, each line ended by '\n'.
struct OptionsSaid {
    char text[8192];
};

// The most words a command line may have: as many as Windows' longest
// command line (32767 characters) can hold.
constexpr int32_t OptionWordLimit = 16384;

// Reads the words of a command line (without the program's name); `program`
// is the name the words say it by. Only when every word is taken (Start)
// are the options set, so a refused command line sets none of them. More
// than OptionWordLimit words are refused unread.
OptionsRead ReadOptions(const OptionTable& table, int32_t count, const char* const* words,
                        const char* program, OptionsSaid& said);

// The same reading, setting nothing: what a command line would come to.
OptionsRead CheckOptions(const OptionTable& table, int32_t count, const char* const* words,
                         const char* program, OptionsSaid& said);
