/*
 * Turns GL calls into log entries and a small model of GL state. The functions stamped out from
 * the call list record their arguments as doubles, then pass the entry just logged to ApplyEffect,
 * which picks the state change by the call's name. glGenLists and glCallLists are written by hand,
 * since one returns a value and the other reads memory. One file-wide state holds the result until
 * ResetFakeGl replaces it.
 */
#include "tests/fakes/fake_gl.h"

#include <string>

#include "tests/fakes/call_log.h"

namespace {

FakeGlState state;

template <typename... T> std::vector<double> Numbers(T... values) {
    return {static_cast<double>(values)...};
}

// The state changes of the plain calls, from their recorded arguments.
void ApplyEffect(const std::string& name, const std::vector<double>& a) {
    if (name == "glColor3f") {
        for (int i = 0; i < 3; ++i) {
            state.colour[i] = static_cast<float>(a[i]);
        }
    } else if (name == "glRasterPos2f") {
        // The colour is copied here, so a later glColor3f leaves glyphs unchanged until the next
        // glRasterPos2f.
        state.raster = FakeRasterPos{static_cast<float>(a[0]), static_cast<float>(a[1]),
                                     state.colour[0], state.colour[1], state.colour[2]};
        state.rasterAdvance = 0;
        state.rasterPositions.push_back(state.raster);
    } else if (name == "glListBase") {
        state.listBase = static_cast<GLuint>(a[0]);
    } else if (name == "glPushAttrib") {
        // The list base is saved whatever the mask says; the mask is looked at only when the entry
        // is popped.
        state.attribStack.emplace_back(static_cast<GLbitfield>(a[0]), state.listBase);
    } else if (name == "glPopAttrib") {
        if (state.attribStack.empty()) {
            ++state.errors;
            return;
        }
        if (state.attribStack.back().first & GL_LIST_BIT) {
            state.listBase = state.attribStack.back().second;
        }
        state.attribStack.pop_back();
    } else if (name == "glDeleteLists") {
        const GLuint first = static_cast<GLuint>(a[0]);
        for (GLuint i = 0; i < static_cast<GLuint>(a[1]); ++i) {
            state.lists.erase(first + i);
        }
    } else if (name == "glBegin") {
        if (state.insideBegin) {
            ++state.errors;
        }
        state.insideBegin = true;
        // A nested glBegin counts as an error but still starts a new primitive, which takes the
        // vertices that follow.
        state.primitives.push_back(FakePrimitive{
            static_cast<GLenum>(a[0]), state.colour[0], state.colour[1], state.colour[2], {}});
    } else if (name == "glVertex2f") {
        if (!state.insideBegin) {
            ++state.errors;
            return;
        }
        // insideBegin is set only together with a new primitive, so back() has one to refer to.
        state.primitives.back().vertices.emplace_back(static_cast<float>(a[0]),
                                                      static_cast<float>(a[1]));
    } else if (name == "glEnd") {
        if (!state.insideBegin) {
            ++state.errors;
        }
        state.insideBegin = false;
    }
}

// Notes the name even when the list is missing or empty, but only a compiled glyph is drawn and
// moves the advance on.
void DrawList(GLuint name) {
    state.calledLists.push_back(name);
    const auto list = state.lists.find(name);
    if (list == state.lists.end() || list->second.glyphCode < 0) {
        return;
    }
    state.glyphs.push_back(
        FakeGlyphDraw{name, list->second.glyphCode, state.raster, state.rasterAdvance});
    ++state.rasterAdvance;
}

} // namespace

FakeGlState& FakeGl() {
    return state;
}

void ResetFakeGl() {
    state = FakeGlState{};
}

void FakeGlCompileGlyph(GLuint list, int code, std::uintptr_t font) {
    state.lists[list] = FakeDisplayList{code, font};
}

extern "C" {

// The log entry must come first, because ApplyEffect reads its arguments back from the end of the
// log.
#define ORVEXA_GL(name, params, arguments)                                                         \
    void GLAPIENTRY name params {                                                                  \
        RecordCall(#name, Numbers arguments);                                                      \
        ApplyEffect(#name, CallLog().back().args);                                                 \
    }
#include "platform/gl_calls.h"

// Names are handed out upwards and never reused, as a fresh context would.
GLuint GLAPIENTRY glGenLists(GLsizei range) {
    RecordCall("glGenLists", Numbers(range));
    if (range <= 0) {
        return 0;
    }
    // On a fresh state a request for 96 lists returns 1, and the next request starts at 97.
    const GLuint first = state.nextListName;
    for (GLsizei i = 0; i < range; ++i) {
        state.lists[first + static_cast<GLuint>(i)] = FakeDisplayList{};
    }
    state.nextListName = first + static_cast<GLuint>(range);
    return first;
}

// Records the count, the type and, for bytes, the bytes themselves as text.
void GLAPIENTRY glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    std::string text;
    if (type == GL_UNSIGNED_BYTE && n > 0) {
        text.assign(static_cast<const char*>(lists), static_cast<std::size_t>(n));
    }
    RecordCall("glCallLists", Numbers(n, type), text);
    if (type != GL_UNSIGNED_BYTE) {
        ++state.errors; // the program only ever calls lists by byte
        return;
    }
    for (const char byte : text) {
        // The cast keeps bytes above 127 positive: with list base 1000, byte 0xE9 calls list 1233,
        // not one below the base.
        DrawList(state.listBase + static_cast<unsigned char>(byte));
    }
}

} // extern "C"
