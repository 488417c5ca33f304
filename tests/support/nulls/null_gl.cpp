/*
 * Defines GL entry points that discard their arguments and add one to a shared call counter.
 * Display-list names come from a second counter that only moves up.
 */
#include "tests/support/nulls/null_gl.h"

#include "platform/gl.h"

uint64_t nullGlCalls = 0;

namespace {

// Display-list names, handed out upwards as a fresh context would.
GLuint nextListName = 1;

// The macro below pastes a parenthesised argument list after this name, so parameters count as
// used.
template <typename... T> void Ignore(T...) {}

} // namespace

extern "C" {

#define ORVEXA_GL(name, params, arguments)                                                         \
    void GLAPIENTRY name params {                                                                  \
        Ignore arguments;                                                                          \
        ++nullGlCalls;                                                                             \
    }
#include "platform/gl_calls.h"

GLuint GLAPIENTRY glGenLists(GLsizei range) {
    ++nullGlCalls;
    const GLuint first = nextListName;
    // From a start of 1, a range of 3 returns 1 and leaves 4; zero or less reserves nothing.
    nextListName += static_cast<GLuint>(range > 0 ? range : 0);
    return first;
}

void GLAPIENTRY glCallLists(GLsizei, GLenum, const GLvoid*) {
    ++nullGlCalls;
}
}
