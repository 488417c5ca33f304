// glCallLists over the glyph lists that wglUseFontBitmapsA made, drawn as the
// glBitmap calls those lists hold. Mesa (22.3 on) draws each bitmap of a
// display list as a quad with a texture of its own, a draw per glyph, while
// it gathers direct glBitmap calls into one texture a line: the same pixels
// for a line's draw instead of a glyph's. Every call this cannot serve
// exactly goes to the real glCallLists.
// Refuses nothing: what it does not take goes on to libGL.
#include "compat/sdl/glyph_runs.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "compat/sdl/objects.h"

using namespace compat;

namespace compat {

namespace {

struct GlyphRange {
    HGLRC context;
    GLuint first;
    std::vector<GlyphBitmap> glyphs;
    std::vector<GLubyte> bits;
    bool unpackBuffers; // GL 2.1's pixel unpack buffers exist in this context
};

std::vector<GlyphRange> ranges;
unsigned long runsDrawn = 0;

constexpr GLenum UnpackNames[] = {GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST,   GL_UNPACK_ROW_LENGTH,
                                  GL_UNPACK_SKIP_ROWS,  GL_UNPACK_SKIP_PIXELS, GL_UNPACK_ALIGNMENT};
constexpr GLint GlyphUnpack[] = {GL_FALSE, GL_FALSE, 0, 0, 0, 4};
static_assert(sizeof UnpackNames / sizeof UnpackNames[0] ==
                  sizeof UnpackState{}.values / sizeof UnpackState{}.values[0],
              "one saved value for each unpack setting");

// GL's own entry points, after the ones this file defines.
template <typename Function> Function Real(Function* slot, const char* name) {
    if (*slot == nullptr) {
        *slot = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
        if (*slot == nullptr) {
            std::fprintf(stderr, "compat: %s: not found in the GL library\n", name);
            std::abort();
        }
    }
    return *slot;
}

using CallListsCall = void(GLAPIENTRY*)(GLsizei, GLenum, const GLvoid*);
using NewListCall = void(GLAPIENTRY*)(GLuint, GLenum);
using DeleteListsCall = void(GLAPIENTRY*)(GLuint, GLsizei);
CallListsCall realCallLists = nullptr;
NewListCall realNewList = nullptr;
DeleteListsCall realDeleteLists = nullptr;

bool Overlap(const GlyphRange& range, GLuint list, GLsizei count) {
    const unsigned long long begin = range.first;
    const unsigned long long end = begin + range.glyphs.size();
    return list < end && list + static_cast<unsigned long long>(count) > begin;
}

template <typename Test> void EraseRanges(Test gone) {
    for (size_t i = ranges.size(); i-- > 0;) {
        if (gone(ranges[i])) {
            ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// The current context's ranges that share a list with list .. list + count - 1
// no longer hold what compat put there.
void ForgetLists(GLuint list, GLsizei count) {
    const HGLRC context = CurrentGlContext();
    if (context != NULL && count > 0) {
        EraseRanges([&](const GlyphRange& range) {
            return range.context == context && Overlap(range, list, count);
        });
    }
}

const GlyphRange* RangeHolding(GLuint list) {
    const HGLRC context = CurrentGlContext();
    for (const GlyphRange& range : ranges) {
        if (range.context == context && list - range.first < range.glyphs.size()) {
            return &range;
        }
    }
    return nullptr;
}

// Draws the run when every id in it is one of compat's glyphs and drawing
// them directly gives what calling their lists gives; false leaves the call
// to GL.
bool DrawRun(GLsizei count, const GLubyte* offsets) {
    if (ranges.empty() || count <= 0 || offsets == nullptr) {
        return false;
    }
    // Lists being compiled record the call, they don't draw it.
    GLint compiling = 1;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling != 0) {
        return false;
    }
    GLint base = 0;
    glGetIntegerv(GL_LIST_BASE, &base);
    const GLuint listBase = static_cast<GLuint>(base);
    const GlyphRange* range = RangeHolding(listBase + offsets[0]);
    if (range == nullptr) {
        return false;
    }
    for (GLsizei i = 0; i < count; ++i) {
        if (listBase + offsets[i] - range->first >= range->glyphs.size()) {
            return false;
        }
    }
    // Mesa merges a line of direct bitmaps, so a pixel two glyphs share is
    // drawn once, not twice: the same picture only where drawing twice
    // changes nothing.
    if (glIsEnabled(GL_BLEND) || glIsEnabled(GL_COLOR_LOGIC_OP) || glIsEnabled(GL_STENCIL_TEST)) {
        return false;
    }
    // A bound unpack buffer would be read in place of the glyphs' own bits.
    if (range->unpackBuffers) {
        GLint unpackBuffer = 0;
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
        if (unpackBuffer != 0) {
            return false;
        }
    }
    const UnpackState saved = SetGlyphUnpack();
    for (GLsizei i = 0; i < count; ++i) {
        DrawGlyph(range->glyphs[listBase + offsets[i] - range->first], range->bits.data());
    }
    RestoreUnpack(saved);
    runsDrawn += 1;
    return true;
}

bool HasUnpackBuffers() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) {
        return true; // unknown: ask each time, as if they exist
    }
    return major > 2 || (major == 2 && minor >= 1);
}

} // namespace

void DrawGlyph(const GlyphBitmap& glyph, const GLubyte* bits) {
    glBitmap(glyph.width, glyph.rows, glyph.xorig, glyph.yorig, glyph.xmove, 0.0f,
             bits + glyph.bits);
}

UnpackState SetGlyphUnpack() {
    UnpackState saved = {};
    for (size_t i = 0; i < sizeof UnpackNames / sizeof UnpackNames[0]; ++i) {
        glGetIntegerv(UnpackNames[i], &saved.values[i]);
        if (saved.values[i] != GlyphUnpack[i]) {
            glPixelStorei(UnpackNames[i], GlyphUnpack[i]);
        }
    }
    return saved;
}

void RestoreUnpack(const UnpackState& saved) {
    for (size_t i = 0; i < sizeof UnpackNames / sizeof UnpackNames[0]; ++i) {
        if (saved.values[i] != GlyphUnpack[i]) {
            glPixelStorei(UnpackNames[i], saved.values[i]);
        }
    }
}

void KeepGlyphRange(GLuint first, std::vector<GlyphBitmap> glyphs, std::vector<GLubyte> bits) {
    const char* runs = std::getenv("COMPAT_GLYPH_RUNS");
    const HGLRC context = CurrentGlContext();
    if ((runs != nullptr && std::strcmp(runs, "0") == 0) || context == NULL || glyphs.empty()) {
        return;
    }
    // A list GL did not make (list 0, no memory) draws nothing when called.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glIsList(first + static_cast<GLuint>(i)) == GL_FALSE) {
            return;
        }
    }
    ranges.push_back(
        GlyphRange{context, first, std::move(glyphs), std::move(bits), HasUnpackBuffers()});
}

void ForgetGlyphRanges(HGLRC context) {
    EraseRanges([&](const GlyphRange& range) { return range.context == context; });
}

unsigned long GlyphRunsDrawn() {
    return runsDrawn;
}

} // namespace compat

// These take the place of libGL's for everything linked with compat.
extern "C" {

void GLAPIENTRY glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    if (type == GL_UNSIGNED_BYTE && DrawRun(n, static_cast<const GLubyte*>(lists))) {
        return;
    }
    Real(&realCallLists, "glCallLists")(n, type, lists);
}

void GLAPIENTRY glNewList(GLuint list, GLenum mode) {
    ForgetLists(list, 1);
    Real(&realNewList, "glNewList")(list, mode);
}

void GLAPIENTRY glDeleteLists(GLuint list, GLsizei range) {
    ForgetLists(list, range);
    Real(&realDeleteLists, "glDeleteLists")(list, range);
}

} // extern "C"
