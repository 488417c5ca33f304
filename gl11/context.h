// The OpenGL 1.1 state of one rendering context, kept on the CPU: the two
// matrices, the current colour and raster position, the display lists with
// their glyph atlas, the vertices waiting to be drawn, the error, and the
// one place where a call is refused.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gl11/backend.h"

namespace gl11 {

struct Matrix {
    double m[16]; // column-major, as OpenGL keeps it
};

constexpr int MaxAttribDepth = 16;
constexpr int AtlasWidth = 512;
constexpr int AtlasHeight = 512;
// Lines of text remembered as drawn; a screen shows fewer.
constexpr size_t MaxDrawnRuns = 64;

// A bitmap compiled into a list: its place in the atlas and its moves.
struct Bitmap {
    int width;
    int height;
    float xorig;
    float yorig;
    float xmove;
    float ymove;
    int atlasX; // -1 when it has no pixels or found no room
    int atlasY;
};

struct DisplayList {
    std::vector<Bitmap> bitmaps;
};

// One glCallLists of bitmap lists as it was drawn: everything its quads
// depend on, the quads, and where it left the raster position. A line of
// text drawn again the same way (as every frame draws it) is these quads.
struct DrawnRun {
    GLuint listBase;
    std::string names; // the names as given, byte for byte
    float rasterX;
    float rasterY;
    float rasterColour[3];
    int viewport[4];
    float endX;
    float endY;
    std::vector<Vertex> quads;
    int stored; // where the device keeps the quads once drawn again; -1 before
};

struct Context {
    Device device;
    GLenum error = GL_NO_ERROR;
    std::set<std::string> told; // the refusals already said

    Matrix modelview;
    Matrix projection;
    GLenum matrixMode = GL_MODELVIEW;
    bool combinedStale = true;
    Matrix combined; // projection x modelview

    float colour[3] = {1.0f, 1.0f, 1.0f};
    int viewport[4] = {0, 0, 0, 0};
    float clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // Immediate mode: the primitive being specified and its vertices.
    bool inBegin = false;
    GLenum beginMode = 0;
    std::vector<Vertex> specified;

    // Waiting to be drawn, in order; a change of primitive draws them. Either
    // these vertices wait, or a range of the device's store of triangles
    // (runs drawn again one after the other, as they were stored), not both.
    Primitive pendingKind = Primitive::Triangles;
    std::vector<Vertex> pending;
    int storedFirst = 0;
    int storedCount = 0;

    // Raster position in window coordinates, and its colour.
    bool rasterValid = true;
    float rasterX = 0.0f;
    float rasterY = 0.0f;
    float rasterColour[3] = {1.0f, 1.0f, 1.0f};

    std::map<GLuint, DisplayList> lists;
    GLuint nextList = 1;
    GLuint listBase = 0;
    bool compiling = false;
    GLuint compilingName = 0;
    DisplayList compiled;
    // Forgotten whenever a list changes or there are too many.
    std::vector<DrawnRun> drawnRuns;

    std::vector<GLuint> attribStack; // the list bases pushed

    // The atlas: shelves of glyphs, filled left to right, bottom to top.
    std::vector<uint8_t> atlas;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    bool atlasStale = false;
};

// The context the calls act on; null when none is current.
Context* Current();

#if defined(__GNUC__)
#define GL11_PRINTF(reasonAt, valuesAt) __attribute__((format(printf, reasonAt, valuesAt)))
#else
#define GL11_PRINTF(reasonAt, valuesAt)
#endif

// A call not carried out: keeps `error` for the context (the first error is
// kept, as OpenGL keeps it) and says "gl11: <call>: <reason>" on standard
// error, each line once a context, so a frame that repeats the call does not
// flood the terminal. With no context only the line is said, once.
void Refuse(Context* context, GLenum error, const char* call, const char* reason, ...)
    GL11_PRINTF(4, 5);
// The current context for a call made neither between glBegin and glEnd nor
// between glNewList and glEndList (a list here holds glBitmap calls only);
// null, the call refused with GL_INVALID_OPERATION, otherwise.
Context* CurrentOutsidePairs(const char* call);
// The current context for a call that may come between glBegin and glEnd;
// null, the call refused, when there is none or a list is being compiled.
Context* CurrentNotCompiling(const char* call);

// Hands everything waiting to the device, in order.
void Flush(Context* context);
void Queue(Context* context, Primitive kind, const Vertex* vertices, int count);
// Triangles of the device's store, drawn after everything waiting.
void QueueStored(Context* context, int first, int count);
// A colour component as OpenGL keeps it: within 0 to 1.
float ClampColour(float value);
// A point through the modelview and projection matrices.
void ToClip(Context* context, double x, double y, double z, double clip[4]);

} // namespace gl11
