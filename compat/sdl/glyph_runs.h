// The glyph lists wglUseFontBitmapsA makes, kept beside GL's copy so that
// glCallLists over them can draw their bitmaps directly. Not part of the
// Windows API: compat's own files and its tests include it.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "compat/windows.h"

namespace compat {

// One list's contents: glBitmap(width, rows, xorig, yorig, xmove, 0, bits).
struct GlyphBitmap {
    GLsizei width;
    GLsizei rows;
    GLfloat xorig;
    GLfloat yorig;
    GLfloat xmove;
    std::size_t bits; // where its rows start in the range's bits
};

// The glBitmap call a glyph's list holds; `bits` are its range's.
void DrawGlyph(const GlyphBitmap& glyph, const GLubyte* bits);

// The unpack state the glyph bitmaps are made and drawn with: GL's default
// (rows padded to 4 bytes, most significant bit first), so that a caller
// with the default needs no change. Sets it and returns the caller's.
struct UnpackState {
    GLint values[6];
};
UnpackState SetGlyphUnpack();
void RestoreUnpack(const UnpackState& saved);

// Lists first .. first + glyphs.size() - 1 of the current context hold these
// glyphs. Unless the environment has COMPAT_GLYPH_RUNS=0, glCallLists draws
// them itself until one of them is deleted or compiled again.
void KeepGlyphRange(GLuint first, std::vector<GlyphBitmap> glyphs, std::vector<GLubyte> bits);
// A context's lists go with it.
void ForgetGlyphRanges(HGLRC context);

// How many glCallLists calls were drawn from the kept glyphs, for the tests.
unsigned long GlyphRunsDrawn();

} // namespace compat
