// Command lines split by Windows' rules, words joined back into one, and the
// page's query as option words: each against words worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::string copy = line;
    char* words[16];
    const int32_t count = SplitCommandLine(&copy[0], words, 16);
    std::vector<std::string> split;
    for (int32_t i = 0; i < count && i < 16; ++i) {
        split.push_back(words[i]);
    }
    EXPECT_LE(count, 16);
    return split;
}

using Words = std::vector<std::string>;

// Written as a C string each: \\ is one backslash, \" one quote.
const struct {
    const char* line;
    Words words;
} Splits[] = {
    {"", {}},
    {" \t  ", {}},
    {"--frame", {"--frame"}},
    {"--frame --challenge", {"--frame", "--challenge"}},
    {"  a \t b  ", {"a", "b"}},
    {"\"a b\" c", {"a b", "c"}},
    {"a\"b c\"d", {"ab cd"}},
    {"\"\"", {""}},
    {"a \"\" b", {"a", "", "b"}},
    {"a\\\\b", {"a\\\\b"}},              // backslashes before no quote stand
    {"a\\", {"a\\"}},                    // and at the end
    {"a\\\"b", {"a\"b"}},                // one before a quote: the quote
    {"a\\\\\"b c\"", {"a\\b c"}},        // two: one, and the quote groups
    {"a\\\\\\\"b", {"a\\\"b"}},          // three: one, and the quote
    {"\"a\\\\\\\\\" b", {"a\\\\", "b"}}, // four before the closing quote: two
    {"\"a\"\"b\"", {"a\"b"}},            // "" inside quotes: one quote
    {"\"a\"\"b c\"", {"a\"b c"}},        // and the quotes go on
    {"\"a\"\"\" b", {"a\"", "b"}},
    {"\"\"\"\"", {"\""}},
    {"\"open to the end", {"open to the end"}}, // no closing quote
    {"\\\\server\\share \"C:\\dir\\\\\"", {"\\\\server\\share", "C:\\dir\\"}},
    {"--keys=\"a b\"", {"--keys=a b"}},
};

TEST(CommandLineTest, SplitsByWindowsRules) {
    for (const auto& each : Splits) {
        EXPECT_EQ(Split(each.line), each.words) << "[" << each.line << "]";
    }
}

TEST(CommandLineTest, CountsTheWordsItHasNoRoomFor) {
    char line[] = "a b c d";
    char* words[2];
    EXPECT_EQ(SplitCommandLine(line, words, 2), 4);
    EXPECT_STREQ(words[0], "a");
    EXPECT_STREQ(words[1], "b");
}

std::string Join(const Words& words) {
    std::vector<const char*> pointers;
    for (const std::string& word : words) {
        pointers.push_back(word.c_str());
    }
    const int32_t count = static_cast<int32_t>(pointers.size());
    const size_t length = JoinCommandLine(count, pointers.data(), nullptr, 0);
    std::string line(length + 1, 'x');
    EXPECT_EQ(JoinCommandLine(count, pointers.data(), &line[0], line.size()), length);
    EXPECT_EQ(line[length], '\0');
    line.resize(length);
    return line;
}

TEST(CommandLineTest, JoinsWordsSoThatTheyAreSplitBackTheSame) {
    const struct {
        Words words;
        const char* line;
    } joins[] = {
        {{}, ""},
        {{"--frame", "--challenge"}, "--frame --challenge"},
        {{"a\\b"}, "a\\b"},
        {{"a b"}, "\"a b\""},
        {{""}, "\"\""},
        {{"a\"b"}, "\"a\\\"b\""},
        {{"a\\\"b"}, "\"a\\\\\\\"b\""},
        {{"a b\\"}, "\"a b\\\\\""},
        {{"tab\there", "x"}, "\"tab\there\" x"},
    };
    for (const auto& each : joins) {
        EXPECT_EQ(Join(each.words), each.line);
        EXPECT_EQ(Split(Join(each.words)), each.words) << each.line;
    }
    for (const auto& each : Splits) {
        EXPECT_EQ(Split(Join(each.words)), each.words) << "[" << each.line << "]";
    }
}

TEST(CommandLineTest, AShortLineGetsWhatFitsAndTheLengthItNeeds) {
    const char* words[] = {"--frame", "a b"};
    char line[6];
    EXPECT_EQ(JoinCommandLine(2, words, line, sizeof line), 13u);
    EXPECT_STREQ(line, "--fra");
}

Words Query(const char* query) {
    std::string buffer(QueryWordsSize(std::string(query).size()), 'x');
    char* words[16];
    const int32_t count = QueryWords(query, &buffer[0], buffer.size(), words, 16);
    Words found;
    for (int32_t i = 0; i < count && i < 16; ++i) {
        found.push_back(words[i]);
    }
    return found;
}

TEST(CommandLineTest, ThePagesQueryIsOptionWords) {
    const struct {
        const char* query;
        Words words;
    } queries[] = {
        {"", {}},
        {"?", {}},
        {"?frame", {"--frame"}},
        {"?frame&challenge", {"--frame", "--challenge"}},
        {"frame", {"--frame"}},
        {"?&&frame&", {"--frame"}},
        {"?keys=a%20b", {"--keys=a b"}},
        {"?keys=a+b", {"--keys=a b"}},
        {"?keys=a%2bb%26c", {"--keys=a+b&c"}},
        {"?%66rame", {"--frame"}},
        {"?x=%zz&y=%4&z=%", {"--x=%zz", "--y=%4", "--z=%"}},
        {"?x=%00", {"--x=%00"}}, // no NUL in a word
        {"?x=%C3%A9", {"--x=\xC3\xA9"}},
        {"?a&a", {"--a", "--a"}},
        {"?=", {"--="}},
    };
    for (const auto& each : queries) {
        EXPECT_EQ(Query(each.query), each.words) << each.query;
    }
}

TEST(CommandLineTest, AQueryTooLongForItsBufferKeepsTheWordsThatFit) {
    char buffer[12];
    char* words[4];
    // --frame\0 is 8 bytes; --challenge\0 does not fit after it.
    EXPECT_EQ(QueryWords("?frame&challenge", buffer, sizeof buffer, words, 4), 1);
    EXPECT_STREQ(words[0], "--frame");
    // And the words past the limit are counted, as a split counts them.
    char room[16];
    EXPECT_EQ(QueryWords("?a&b&c", room, sizeof room, words, 2), 3);
}

} // namespace
