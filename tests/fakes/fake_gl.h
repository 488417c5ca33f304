// The recording GL fake: every GL and GLU call the program makes (the list in
// platform/gl_calls.h) is appended to the shared call log, and the little GL
// state that tests need to see is kept here.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/gl.h"

// A display list as far as the fake knows it: an empty list from glGenLists,
// or a glyph compiled by the fake wglUseFontBitmapsA.
struct FakeDisplayList {
    int glyphCode = -1;      // the character it draws, -1 for an empty list
    std::uintptr_t font = 0; // the font handle it was made from
};

struct FakeRasterPos {
    float x;
    float y;
    float red; // the current colour when the position was set
    float green;
    float blue;
};

// One glyph drawn by glCallLists.
struct FakeGlyphDraw {
    GLuint list;
    int code;
    FakeRasterPos raster; // the raster position it was drawn from
    int advance;          // glyphs drawn since that raster position was set
};

// One glBegin..glEnd with the colour in force at glBegin and its 2D vertices.
struct FakePrimitive {
    GLenum mode;
    float red;
    float green;
    float blue;
    std::vector<std::pair<float, float>> vertices;
};

inline bool operator==(const FakePrimitive& a, const FakePrimitive& b) {
    return a.mode == b.mode && a.red == b.red && a.green == b.green && a.blue == b.blue &&
           a.vertices == b.vertices;
}

struct FakeGlState {
    std::map<GLuint, FakeDisplayList> lists; // the lists that exist
    GLuint nextListName = 1;
    GLuint listBase = 0;
    std::vector<std::pair<GLbitfield, GLuint>> attribStack; // mask, saved list base
    float colour[3] = {1.0f, 1.0f, 1.0f};
    FakeRasterPos raster = {0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    int rasterAdvance = 0;
    std::vector<FakeRasterPos> rasterPositions; // every glRasterPos, in order
    std::vector<GLuint> calledLists;            // every list named by glCallLists
    std::vector<FakeGlyphDraw> glyphs;          // every glyph drawn, in order
    std::vector<FakePrimitive> primitives;      // every glBegin..glEnd, in order
    bool insideBegin = false;
    int errors = 0; // calls a real GL would flag (stack underflow, glVertex outside glBegin...)
};

FakeGlState& FakeGl();
// Back to a fresh context. Leaves the call log alone.
void ResetFakeGl();
// For the fake wglUseFontBitmapsA: makes `list` draw glyph `code` of `font`.
void FakeGlCompileGlyph(GLuint list, int code, std::uintptr_t font);
