// How each program's command line becomes the option words app/options.h
// reads: orvexa.exe's one line split by Windows' rules, the native program's
// words joined into such a line for WinMain, and the page's query.
#pragma once

#include <cstddef>
#include <cstdint>

// Splits a command line into its words in place, by the rules Windows'
// C runtime splits one with: spaces and tabs part the words; double quotes
// group, and inside quotes "" is one quote; 2n backslashes before a quote
// are n backslashes and the quote groups, 2n+1 are n and a quote; other
// backslashes stand as they are. At most `limit` words are stored; returns
// how many there are in all.
int32_t SplitCommandLine(char* line, char** words, int32_t limit);

// The words joined into one command line that SplitCommandLine gives back
// word for word: into `line` (`size` bytes, terminator included), returning
// the length it needs without the terminator, as snprintf does.
size_t JoinCommandLine(int32_t count, const char* const* words, char* line, size_t size);

// The bytes QueryWords may need for a query of `length` bytes.
constexpr size_t QueryWordsSize(size_t length) {
    return 3 * length + 3;
}

// The page's query (location.search, its '?' optional) as option words in
// `buffer`: each part between '&' is "--" and the part with '+' and %XX
// decoded, so ?frame&keys=a%20b is --frame --keys=a b; empty parts are
// skipped. At most `limit` words are stored; returns how many there are,
// or, where `buffer` is full, how many it holds (QueryWordsSize always
// holds them all).
int32_t QueryWords(const char* query, char* buffer, size_t size, char** words, int32_t limit);
