/*
 * Converts between one command line, a page's query and separate option words. SplitCommandLine
 * keeps its words in the line itself, so the line must be writable and must outlive them.
 * JoinCommandLine and QueryWords write through Put, which goes on counting after the buffer is
 * full: the first reports that count as the length needed, the second uses it to notice a word
 * that did not fit.
 */
#include "app/command_line.h"

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

// Gives -1 for the terminator too, so QueryWords does not look past the end of a query that breaks
// off after '%'.
int32_t HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Appends to a line that may be too short, counting what it would need.
struct Output {
    char* line;
    size_t size;
    size_t length;
};

// The last byte is left free for a terminator. With a size of 0 nothing is stored, so the line may
// then be null.
void Put(Output& out, char c, size_t times = 1) {
    for (size_t i = 0; i < times; ++i, ++out.length) {
        if (out.length + 1 < out.size) {
            out.line[out.length] = c;
        }
    }
}

} // namespace

// Each word is written over the line as it is read: a word never grows, so
// the writing never passes the reading.
int32_t SplitCommandLine(char* line, char** words, int32_t limit) {
    int32_t count = 0;
    char* in = line;
    char* out = line;
    for (;;) {
        while (Blank(*in)) {
            ++in;
        }
        if (*in == '\0') {
            return count;
        }
        char* word = out;
        bool quoted = false;
        while (*in != '\0' && (quoted || !Blank(*in))) {
            if (*in == '\\') {
                int32_t slashes = 0;
                while (in[slashes] == '\\') {
                    ++slashes;
                }
                const bool beforeQuote = in[slashes] == '"';
                for (int32_t i = 0; i < (beforeQuote ? slashes / 2 : slashes); ++i) {
                    *out++ = '\\';
                }
                in += slashes;
                // Three backslashes and a quote: 3 / 2 = 1 is written, and the odd one makes the
                // quote plain text. After an even run the quote stays unread, for the next pass to
                // open or close the group.
                if (beforeQuote && slashes % 2 == 1) {
                    *out++ = *in++;
                }
            } else if (*in == '"') {
                if (quoted && in[1] == '"') {
                    *out++ = '"';
                    ++in;
                } else {
                    quoted = !quoted;
                }
                ++in;
            } else {
                *out++ = *in++;
            }
        }
        // Read before the terminator is written: where nothing has shrunk, out equals in, and the
        // write replaces the very character tested here.
        const bool more = *in != '\0';
        *out++ = '\0';
        if (count < limit) {
            words[count] = word;
        }
        ++count;
        if (!more) {
            return count;
        }
        ++in;
    }
}

// A word with no blank and no quote stands as it is (its backslashes then
// precede no quote); any other is quoted, each run of backslashes before a
// quote, or before the closing one, doubled.
size_t JoinCommandLine(int32_t count, const char* const* words, char* line, size_t size) {
    Output out = {line, size, 0};
    for (int32_t i = 0; i < count; ++i) {
        const char* word = words[i];
        if (i > 0) {
            Put(out, ' ');
        }
        // An empty word is written as "", or the split would lose it.
        bool plain = word[0] != '\0';
        for (const char* c = word; *c != '\0'; ++c) {
            plain = plain && !Blank(*c) && *c != '"';
        }
        if (plain) {
            for (const char* c = word; *c != '\0'; ++c) {
                Put(out, *c);
            }
            continue;
        }
        Put(out, '"');
        for (const char* c = word;; ++c) {
            size_t slashes = 0;
            while (*c == '\\') {
                ++slashes;
                ++c;
            }
            if (*c == '\0') {
                Put(out, '\\', 2 * slashes);
                break;
            }
            if (*c == '"') {
                Put(out, '\\', 2 * slashes + 1);
            } else {
                Put(out, '\\', slashes);
            }
            Put(out, *c);
        }
        Put(out, '"');
    }
    if (size > 0) {
        line[out.length < size ? out.length : size - 1] = '\0';
    }
    return out.length;
}

int32_t QueryWords(const char* query, char* buffer, size_t size, char** words, int32_t limit) {
    if (*query == '?') {
        ++query;
    }
    Output out = {buffer, size, 0};
    int32_t count = 0;
    while (*query != '\0') {
        if (*query == '&') {
            ++query;
            continue;
        }
        const size_t start = out.length;
        Put(out, '-', 2);
        for (; *query != '\0' && *query != '&'; ++query) {
            const int32_t high = *query == '%' ? HexDigit(query[1]) : -1;
            const int32_t low = high >= 0 ? HexDigit(query[2]) : -1;
            // %20 gives 2 * 16 + 0 = 32, a space. %00 stays as its three characters, since a zero
            // byte would end the word early.
            if (low >= 0 && (high | low) != 0) {
                Put(out, static_cast<char>(high * 16 + low));
                query += 2;
            } else {
                Put(out, *query == '+' ? ' ' : *query);
            }
        }
        Put(out, '\0');
        // Once length reaches size, Put has not stored this word's terminator, so the word is not
        // counted.
        if (out.length >= size) {
            return count; // the buffer is full
        }
        if (count < limit) {
            words[count] = buffer + start;
        }
        ++count;
    }
    return count;
}
