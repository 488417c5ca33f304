// Windows calls that open nothing, for the drawing benchmarks: every call of
// compat/win_calls.h gives its failure result. The text font needs nothing
// from them: BuildTextFont reads none of its calls' results, and the null GL
// hands out the list names.
#include "platform/win32.h"

namespace {

template <typename... T> void Ignore(T...) {}

} // namespace

extern "C" {

#define ORVEXA_WIN(result, name, parameters, arguments, failure)                                   \
    result WINAPI name parameters {                                                                \
        Ignore arguments;                                                                          \
        return failure;                                                                            \
    }
#include "compat/win_calls.h"
}
