// The options' reader against GNU getopt itself: the same command lines read
// by glibc's getopt_long (with the native program's own two lines for a
// stray word and after a mistake) and by the reader must end the same way
// and say the same words, for the program's table and for one with an
// argument, a letter with one, two names that start alike and an option
// that stands for others. Then what a reading sets, and the help's layout.
#include <getopt.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/axes.h"
#include "engine/challenge.h"
#include "engine/frame_readout.h"
#include "engine/overlay.h"
#include "tests/unit/app_state.h"

namespace {

// What the test table's rows set, and its overlay.
std::string keysSet;
// Counts the calls of the count row's setter, so a repeated option shows as 2. SetUp clears it and
// keysSet before each test.
int countsGiven = 0;
// With no hook set, this overlay does nothing when it is switched on; OverlayOn is how the tests
// see that the kind row took effect.
const Overlay MarkOverlay = {"mark", nullptr, nullptr, nullptr, nullptr, nullptr};

// Follows the contract of a row's check: null accepts the argument, other text is what follows the
// program's name in the refusal. "ab" passes; "abz" gives "orvexa: there is no key z".
const char* CheckKeys(const char* keys) {
    return std::strchr(keys, 'z') == nullptr ? nullptr : "there is no key z";
}

// The names overlap on purpose of the comparison: --k fits keys, kind and kindest and is
// ambiguous, --ke fits keys alone, and --kind is exact and wins although kindest begins with it.
// The second line of the keys help must come out indented.
const ProgramOption TestRows[] = {
    {"count", 0, nullptr, "count it", nullptr, nullptr, [](const char*) { ++countsGiven; }, nullptr,
     OptionsRead::Start},
    {"help", 'h', nullptr, "display this help and exit", nullptr, nullptr, nullptr, nullptr,
     OptionsRead::Help},
    {"keys", 'k', "SEQ", "type SEQ,\nkey by key", nullptr, CheckKeys,
     [](const char* keys) { keysSet = keys; }, nullptr, OptionsRead::Start},
    {"kind", 0, nullptr, "be kind", &MarkOverlay, nullptr, nullptr, nullptr, OptionsRead::Start},
    {"kindest", 0, nullptr, "be kinder", nullptr, nullptr, nullptr, nullptr, OptionsRead::Start},
    {"lesson", 'l', nullptr, "all of it", nullptr, nullptr, nullptr, "--count --keys=ba",
     OptionsRead::Start},
    {"version", 0, nullptr, "output version information and exit", nullptr, nullptr, nullptr,
     nullptr, OptionsRead::Version},
};
// The count is written by hand and must equal the number of rows above.
const OptionTable TestOptions = {TestRows, 7};

// How a command line ended and every word written about it; both readers return this, so the two
// can be compared field by field.
struct Reading {
    OptionsRead read;
    std::string said;
};

// glibc's getopt_long on a table built from the rows, as the native program
// once read its command line: its own words on standard error, then the
// program's line for a word that is not an option, and the line after a
// mistake. Only what ends the reading, and whether an argument will do, is
// asked of the rows.
Reading Getopt(const OptionTable& table, const std::vector<std::string>& words) {
    // The rows become getopt's two inputs: the long option array and the letter string. TestRows
    // gives the string "hk:l", where the colon marks k as taking an argument.
    std::vector<option> longs;
    std::string letters;
    for (int32_t i = 0; i < table.count; ++i) {
        const ProgramOption& row = table.rows[i];
        // Long options return 1000 plus the row's index, beyond any letter or '?'. For keys in
        // TestRows, --keys returns 1002 while -k returns 'k'; both lead back to row 2.
        longs.push_back(
            {row.name, row.argument ? required_argument : no_argument, nullptr, 1000 + i});
        // A row without a letter holds 0, which would cut the letter string short when it is
        // passed as a C string.
        if (row.letter != 0) {
            letters += row.letter;
            letters += row.argument ? ":" : "";
        }
    }
    // getopt_long finds the end of the array by this zeroed entry.
    longs.push_back({nullptr, 0, nullptr, 0});
    // getopt skips the first word and puts it before its messages, so it has to be the same name
    // that Check passes to the reader.
    std::vector<std::string> copies = {"orvexa"};
    copies.insert(copies.end(), words.begin(), words.end());
    // getopt_long takes pointers to non-const characters and reorders them, hence the copies. The
    // pointers are taken once copies is complete, since growing it later could move the strings.
    std::vector<char*> argv;
    for (std::string& word : copies) {
        argv.push_back(&word[0]);
    }
    // The closing null stands as in main's argv and is not counted in argc.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());

    // Whatever was written to standard error earlier is flushed first, so that it does not land in
    // the captured text. The old descriptor is kept to be put back below.
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* caught = std::tmpfile();
    dup2(fileno(caught), 2);
    // One process reads many lines, and a line can be left in the middle of a cluster, as -xh is
    // at x. With 1 instead of 0, glibc could go on from that place in the old word.
    optind = 0; // all of getopt's state afresh
    opterr = 1;
    Reading reading = {OptionsRead::Start, ""};
    for (;;) {
        const int found = getopt_long(argc, argv.data(), letters.c_str(), longs.data(), nullptr);
        if (found == -1) {
            break;
        }
        // The letter string does not begin with a colon, so a missing argument also comes back as
        // '?', like an unknown, ambiguous or wrongly given option. getopt has written its own line
        // by then.
        if (found == '?') {
            reading.read = OptionsRead::Refused;
            break;
        }
        // Finds the row by its long value or its letter. A row with letter 0 cannot match by
        // letter, because no option here returns 0.
        for (int32_t i = 0; i < table.count; ++i) {
            const ProgramOption& row = table.rows[i];
            if (found != 1000 + i && found != row.letter) {
                continue;
            }
            // A row's own check of its argument, as the program asks it.
            const char* wrong = row.check != nullptr ? row.check(optarg) : nullptr;
            if (wrong != nullptr) {
                std::fprintf(stderr, "orvexa: %s\n", wrong);
            }
            // An accepted option sets how the reading ends so far: Start lets the loop go on, Help
            // or Version stops it.
            reading.read = wrong != nullptr ? OptionsRead::Refused : row.ends;
        }
        // The first option that ends the reading hides the rest: -hx is Help and x is not looked
        // at, while -xh is refused at x.
        if (reading.read != OptionsRead::Start) {
            break;
        }
    }
    // getopt_long moves stray words behind the options, so they are judged last: "word --no-such"
    // is refused for the option, not for the word. After the loop optind points at the first stray
    // word, and that one alone is named.
    if (reading.read == OptionsRead::Start && optind < argc) {
        std::fprintf(stderr, "orvexa: unexpected argument '%s'\n", argv[optind]);
        reading.read = OptionsRead::Refused;
    }
    // Mistakes found by getopt, by a row's check and by the stray word test all meet here, so the
    // closing line is written once.
    if (reading.read == OptionsRead::Refused) {
        std::fprintf(stderr, "Try 'orvexa --help' for more information.\n");
    }
    // Flushed while descriptor 2 still leads to the temporary file; afterwards the text would go
    // to the real standard error.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // The writes through descriptor 2 moved the file position that caught shares, so reading has
    // to go back to the start.
    std::rewind(caught);
    char buffer[4096];
    size_t length;
    // Reads in pieces until nothing is left, so the text may be longer than the buffer.
    while ((length = std::fread(buffer, 1, sizeof buffer, caught)) > 0) {
        reading.said.append(buffer, length);
    }
    std::fclose(caught);
    return reading;
}

Reading Check(const OptionTable& table, const std::vector<std::string>& words) {
    // The pointers borrow from words and hold no program name: the reader gets the name as a
    // separate argument, unlike getopt, which has it as its first word.
    std::vector<const char*> pointers;
    for (const std::string& word : words) {
        pointers.push_back(word.c_str());
    }
    // One buffer serves all calls; its text is copied into the returned Reading, so the next call
    // may overwrite it.
    static OptionsSaid said;
    const OptionsRead read =
        CheckOptions(table, static_cast<int32_t>(pointers.size()), pointers.data(), "orvexa", said);
    // The help and the version line are the reader's own; getopt says nothing.
    if (read == OptionsRead::Help || read == OptionsRead::Version) {
        return {read, ""};
    }
    return {read, said.text};
}

class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With this variable set, glibc stops at the first stray word, and "word --frame" would be
        // read differently from the order the tests expect.
        unsetenv("POSIXLY_CORRECT");
        ResetAppState();
        ResetOverlayState();
        keysSet.clear();
        countsGiven = 0;
    }
};

// Command lines, one a line, words parted by '|' (so a word may be empty or
// hold a space); "(none)" is the command line of no words.
std::vector<std::vector<std::string>> Lines(const char* lines) {
    // Splits at line ends first, then at bars: "-k|ab" gives the two words -k and ab.
    std::vector<std::vector<std::string>> all;
    std::string line;
    for (const char* c = lines;; ++c) {
        // The end of the string closes a line too, so the last command line needs no line end
        // after it.
        if (*c == '\n' || *c == '\0') {
            std::vector<std::string> words;
            size_t start = 0;
            // Each bar ends a word; what follows the last bar is added after the loop.
            for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
                words.push_back(line.substr(start, bar - start));
            }
            // An empty line still gives one word here, the empty one, which is why a command line
            // of no words needs its own mark.
            words.push_back(line.substr(start));
            if (line == "(none)") {
                words.clear();
            }
            all.push_back(words);
            line.clear();
            if (*c == '\0') {
                break;
            }
        } else {
            line += *c;
        }
    }
    return all;
}

// Good and bad, for both tables: unknown names and letters, stray words
// before and after options and after "--", arguments refused, wanted and
// missing, abbreviations, clusters of letters, the empty word and "-".
const char* const CommandLines = "(none)\n"
                                 "--frame\n"
                                 "--challenge|--frame\n"
                                 "--no-such-option\n"
                                 "--frame|--no-such-option\n"
                                 "--no-such=1\n"
                                 "-x\n"
                                 "-xh\n"
                                 "-hx\n"
                                 "-h|--no-such\n"
                                 "--no-such|--help\n"
                                 "word\n"
                                 "--frame|word\n"
                                 "word|--frame\n"
                                 "word|--no-such\n"
                                 "word|other\n"
                                 "word|--help\n"
                                 "--help=yes\n"
                                 "--he\n"
                                 "--fr=1\n"
                                 "--fr\n"
                                 "--ver\n"
                                 "--\n"
                                 "--|--frame\n"
                                 "word|--|--frame\n"
                                 "--frame|--|word\n"
                                 "\n"
                                 "-\n"
                                 "--=x\n"
                                 "---frame\n"
                                 "--k\n"
                                 "--k=ab\n"
                                 "--ki\n"
                                 "--kind\n"
                                 "--kinde\n"
                                 "--ke\n"
                                 "--keys\n"
                                 "--keys=ab\n"
                                 "--keys|ab\n"
                                 "--keys|--count\n"
                                 "--keys=\n"
                                 "-k\n"
                                 "-kab\n"
                                 "-k|ab\n"
                                 "-lk\n"
                                 "-lkab|x\n"
                                 "-hk\n"
                                 "--count=2\n"
                                 "--lesson|--kind\n"
                                 "--kind|a b\n"
                                 "-l|-x";

TEST_F(OptionsTest, EveryCommandLineReadsAsGetoptReadsIt) {
    // The same line can mean different things to the two tables: --frame is an option of the
    // program but unknown to TestRows.
    for (const OptionTable* table : {&ProgramOptions, &TestOptions}) {
        for (const std::vector<std::string>& words : Lines(CommandLines)) {
            // The words are quoted in the failure message so that an empty word or one with a
            // space can be told apart.
            std::string line;
            for (const std::string& word : words) {
                line += " '" + word + "'";
            }
            const Reading getopt = Getopt(*table, words);
            const Reading ours = Check(*table, words);
            EXPECT_EQ(static_cast<int>(ours.read), static_cast<int>(getopt.read)) << line;
            EXPECT_EQ(ours.said, getopt.said) << line;
        }
    }
}

// A few by hand, to show what the comparison compares.
TEST_F(OptionsTest, MistakesAreSaidInGetoptsWords) {
    // Holds the first line of each message; the common second line is added in the comparison. An
    // ambiguous option is quoted as typed, '--k=a', but a resolved abbreviation by its full name:
    // --co=1 is reported as '--count'.
    const struct {
        std::vector<std::string> words;
        const char* said;
    } cases[] = {
        {{"--no-such"}, "orvexa: unrecognized option '--no-such'\n"},
        {{"-x"}, "orvexa: invalid option -- 'x'\n"},
        {{"--k=a"},
         "orvexa: option '--k=a' is ambiguous; possibilities: '--keys' '--kind' '--kindest'\n"},
        {{"--keys"}, "orvexa: option '--keys' requires an argument\n"},
        {{"-k"}, "orvexa: option requires an argument -- 'k'\n"},
        {{"--co=1"}, "orvexa: option '--count' doesn't allow an argument\n"},
        {{"--count", "word", "more"}, "orvexa: unexpected argument 'word'\n"},
        {{"--keys=abz"}, "orvexa: there is no key z\n"},
    };
    for (const auto& each : cases) {
        const Reading ours = Check(TestOptions, each.words);
        EXPECT_EQ(ours.read, OptionsRead::Refused) << each.said;
        EXPECT_EQ(ours.said,
                  std::string(each.said) + "Try 'orvexa --help' for more information.\n");
    }
}

// Goes through ReadOptions, the call whose effects the tests below look for. An empty list passes
// a count of 0, possibly with a null pointer.
OptionsRead Read(const OptionTable& table, const std::vector<const char*>& words) {
    static OptionsSaid said;
    return ReadOptions(table, static_cast<int32_t>(words.size()), words.data(), "orvexa", said);
}

TEST_F(OptionsTest, AReadingSetsWhatItsOptionsAskOnlyWhenAllAreTaken) {
    // Three endings that must leave no trace although good options come first: an unknown name, an
    // argument its check refuses, and help.
    EXPECT_EQ(Read(TestOptions, {"--kind", "--count", "--no-such"}), OptionsRead::Refused);
    EXPECT_EQ(Read(TestOptions, {"--kind", "--keys=abz"}), OptionsRead::Refused);
    EXPECT_EQ(Read(TestOptions, {"--kind", "--help"}), OptionsRead::Help);
    EXPECT_FALSE(OverlayOn(MarkOverlay));
    EXPECT_EQ(countsGiven, 0);
    EXPECT_EQ(keysSet, "");

    // Setters run once for each time an option is given, so two --count make 2; -kab carries its
    // argument in the same word.
    EXPECT_EQ(Read(TestOptions, {"--kind", "--count", "-kab", "--count"}), OptionsRead::Start);
    EXPECT_TRUE(OverlayOn(MarkOverlay));
    EXPECT_EQ(countsGiven, 2);
    EXPECT_EQ(keysSet, "ab");
}

TEST_F(OptionsTest, AnOptionThatStandsForOthersSetsThemAll) {
    EXPECT_EQ(Read(TestOptions, {"--lesson"}), OptionsRead::Start);
    EXPECT_EQ(countsGiven, 1);
    EXPECT_EQ(keysSet, "ba");
    // Nothing is reset in between, so the count goes from 1 to 2. The row's own --keys=ba is set
    // first and the later --keys a replaces it.
    EXPECT_EQ(Read(TestOptions, {"-l", "--keys", "a"}), OptionsRead::Start);
    EXPECT_EQ(countsGiven, 2);
    EXPECT_EQ(keysSet, "a");
}

TEST_F(OptionsTest, TheProgramsOptionsSwitchOnTheAdditions) {
    // The stray x comes last, after two good options, and still neither may be switched on.
    EXPECT_EQ(Read(ProgramOptions, {"--frame", "--challenge", "x"}), OptionsRead::Refused);
    EXPECT_EQ(AnyOverlayOn(), 0);
    EXPECT_EQ(Read(ProgramOptions, {"--fr"}), OptionsRead::Start);
    EXPECT_TRUE(OverlayOn(FrameReadoutOverlay));
    EXPECT_FALSE(OverlayOn(ChallengeOverlay));
    // A second reading adds to what is on; it does not switch the frame readout off.
    EXPECT_EQ(Read(ProgramOptions, {"--challenge"}), OptionsRead::Start);
    EXPECT_TRUE(OverlayOn(ChallengeOverlay));
    // Nothing at all: the program as described.
    ResetAppState();
    // The reset is needed first, because an empty command line switches nothing off.
    EXPECT_EQ(Read(ProgramOptions, {}), OptionsRead::Start);
    EXPECT_EQ(AnyOverlayOn(), 0);
}

// --axes alone draws the axes; --challenge draws them with the ghost, under
// it; --target is the challenge with one target, the presses' frame.
TEST_F(OptionsTest, TheAxesTheChallengeAndATargetOfOnesOwn) {
    EXPECT_EQ(Read(ProgramOptions, {"--axes"}), OptionsRead::Start);
    EXPECT_TRUE(OverlayOn(AxesOverlay));
    EXPECT_FALSE(OverlayOn(ChallengeOverlay));
    ResetAppState();
    EXPECT_EQ(Read(ProgramOptions, {"--challenge"}), OptionsRead::Start);
    EXPECT_TRUE(OverlayOn(AxesOverlay));
    EXPECT_TRUE(OverlayOn(ChallengeOverlay));
    EXPECT_EQ(ChallengeSeriesLength(), 10);
    ResetAppState();
    // A refused target must leave the series as it was, at its usual 10.
    EXPECT_EQ(Read(ProgramOptions, {"--target=U10X"}), OptionsRead::Refused);
    EXPECT_EQ(AnyOverlayOn(), 0);
    EXPECT_EQ(ChallengeSeriesLength(), 10);
    // The argument is a word of its own here and holds a space, which belongs to the sequence.
    EXPECT_EQ(Read(ProgramOptions, {"--target", "U10 ^P3"}), OptionsRead::Start);
    EXPECT_TRUE(OverlayOn(AxesOverlay));
    EXPECT_TRUE(OverlayOn(ChallengeOverlay));
    EXPECT_EQ(ChallengeSeriesLength(), 1);
    // The par is the sum of the presses in the sequence: 10 + 3 = 13.
    EXPECT_EQ(ChallengePar(0), 13);
    ResetAppState();
    EXPECT_EQ(ChallengeSeriesLength(), 10);
}

// The overlays draw in the table's order whatever the command line's.
std::string drawn;
// Each overlay's draw hook appends its digit, so drawn records both order and number of draws. The
// hooks capture nothing, which is why drawn stands outside the test.
const Overlay FirstOverlay = {"first", nullptr, nullptr, [](const ScreenKind&) { drawn += "1"; },
                              nullptr, nullptr};
const Overlay SecondOverlay = {"second", nullptr, nullptr, [](const ScreenKind&) { drawn += "2"; },
                               nullptr,  nullptr};
// The row both names the two in reverse, so an order of "12" cannot come from the order of its
// words.
const ProgramOption OrderRows[] = {
    {"first", 0, nullptr, "one", &FirstOverlay, nullptr, nullptr, nullptr, OptionsRead::Start},
    {"second", 0, nullptr, "two", &SecondOverlay, nullptr, nullptr, nullptr, OptionsRead::Start},
    {"both", 0, nullptr, "both", nullptr, nullptr, nullptr, "--second --first", OptionsRead::Start},
};
const OptionTable OrderOptions = {OrderRows, 3};

TEST_F(OptionsTest, OverlaysAreSwitchedOnInTheTablesOrder) {
    for (const std::vector<const char*>& words :
         std::vector<std::vector<const char*>>{{"--first", "--second"},
                                               {"--second", "--first"},
                                               {"--both"},
                                               {"--second", "--both"}}) {
        // Overlays stay on and drawn keeps growing, so both are cleared before each command line.
        ResetOverlayState();
        drawn.clear();
        ASSERT_EQ(Read(OrderOptions, words), OptionsRead::Start);
        DrawOverlays(ScreenKind{1, Projection::Perspective});
        // In the last case second is asked for twice, directly and through both; "12" shows that
        // it is still drawn once.
        EXPECT_EQ(drawn, "12") << words[0];
    }
}

// What a row stands for is read as a command line: each must read cleanly.
TEST_F(OptionsTest, EveryRowThatStandsForOthersNamesOptionsThatExist) {
    // A good argument for each row that takes one.
    const struct {
        const char* name;
        const char* argument;
    } arguments[] = {{"target", "U10"}};
    for (int32_t i = 0; i < ProgramOptions.count; ++i) {
        const ProgramOption& row = ProgramOptions.rows[i];
        // Rows that stand for nothing else are left out; what they do is tested above.
        if (row.standsFor == nullptr) {
            continue;
        }
        std::string word = std::string("--") + row.name;
        if (row.argument != nullptr) {
            const char* argument = nullptr;
            for (const auto& a : arguments) {
                // Keeps the value found so far unless this entry's name matches the row, so
                // argument stays null when no entry fits.
                argument = std::strcmp(a.name, row.name) == 0 ? a.argument : argument;
            }
            // A new row that takes an argument and stands for others stops the test here, by name,
            // until the list above has an argument for it.
            ASSERT_NE(argument, nullptr) << word << " needs a good argument in this test";
            word = word + "=" + argument;
        }
        // Start means that the row's own words were all read without a mistake, and that none of
        // them ended the reading.
        EXPECT_EQ(Check(ProgramOptions, {word}).read, OptionsRead::Start) << word;
    }
}

TEST_F(OptionsTest, TheHelpListsEachRowInOneColumn) {
    static OptionsSaid said;
    const char* words[] = {"-h"};
    ASSERT_EQ(CheckOptions(TestOptions, 1, words, "prog", said), OptionsRead::Help);
    // The help texts start one space after the longest option, --keys=SEQ: 6 + 10 + 1 = 17
    // columns. The first 6 hold the letter or blanks, and the second line of a help text is
    // indented by the same 17. The usage line takes the name passed in, prog, while the last line
    // keeps orvexa.
    EXPECT_STREQ(said.text, "Usage: prog [OPTION]\n"
                            "Turn a square, a cube and an airplane about their own axes and the\n"
                            "universe's, one fixed step per key press.\n"
                            "\n"
                            "      --count    count it\n"
                            "  -h, --help     display this help and exit\n"
                            "  -k, --keys=SEQ type SEQ,\n"
                            "                 key by key\n"
                            "      --kind     be kind\n"
                            "      --kindest  be kinder\n"
                            "  -l, --lesson   all of it\n"
                            "      --version  output version information and exit\n"
                            "\n"
                            "The keys are listed on the Instructions screen and in orvexa(6).\n");
    const char* version[] = {"--vers"};
    ASSERT_EQ(CheckOptions(TestOptions, 1, version, "prog", said), OptionsRead::Version);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the line and leaves the version itself open.
    EXPECT_EQ(std::string(said.text).rfind("orvexa ", 0), 0u) << said.text;
}

TEST_F(OptionsTest, MoreWordsThanACommandLineHoldsAreRefusedUnread) {
    // Every word is a good option, so the refusal can come from their number alone: 16385 words
    // against a limit of 16384.
    std::vector<const char*> words(OptionWordLimit + 1, "--count");
    static OptionsSaid said;
    EXPECT_EQ(ReadOptions(TestOptions, OptionWordLimit + 1, words.data(), "orvexa", said),
              OptionsRead::Refused);
    EXPECT_EQ(countsGiven, 0);
    EXPECT_STREQ(said.text, "orvexa: more than 16384 words on the command line\n"
                            "Try 'orvexa --help' for more information.\n");
    // The same words with one fewer are accepted, so the limit itself is allowed, and each of the
    // 16384 is counted.
    EXPECT_EQ(ReadOptions(TestOptions, OptionWordLimit, words.data(), "orvexa", said),
              OptionsRead::Start);
    EXPECT_EQ(countsGiven, OptionWordLimit);
}

} // namespace
