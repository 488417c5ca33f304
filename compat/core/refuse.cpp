// Why a call refused, one line on standard error (refuse.h). It refuses
// nothing itself.
#include "compat/core/refuse.h"

#include <cstdarg>
#include <cstdio>

namespace compat {

void Refuse(const char* call, const char* reason, ...) {
    // One write per line, so that lines from two refusals never interleave.
    char line[512];
    int length = std::snprintf(line, sizeof line, "compat: %s: ", call);
    if (length < 0) {
        return;
    }
    if (static_cast<size_t>(length) < sizeof line) {
        va_list values;
        va_start(values, reason);
        const int more = std::vsnprintf(line + length, sizeof line - static_cast<size_t>(length),
                                        reason, values);
        va_end(values);
        length = more < 0 ? length : length + more;
    }
    if (static_cast<size_t>(length) >= sizeof line - 1) {
        length = static_cast<int>(sizeof line) - 2; // a longer reason is cut
    }
    line[length] = '\n';
    std::fwrite(line, 1, static_cast<size_t>(length) + 1, stderr);
    std::fflush(stderr);
}

} // namespace compat
