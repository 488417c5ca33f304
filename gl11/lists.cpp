// The raster position, display lists of bitmaps, and the attribute stack.
// Every bitmap compiled into a list gets its place in the context's one
// atlas texture, so a line of text (or a whole screen of it) is drawn as
// one batch of textured quads.
#include <cmath>
#include <cstdio>

#include "gl11/context.h"

namespace gl11 {
namespace {

// glBitmap's rows come bottom first, each padded to the default unpack
// alignment of 4 bytes, most significant bit first.
int RowBytes(int width) {
    // Bits are rounded up to bytes, then bytes to a multiple of 4. Width 10 gives 2 bytes, padded
    // to 4; width 33 gives 5, padded to 8.
    return ((width + 7) / 8 + 3) / 4 * 4;
}

// A place in the atlas with a texel of space around it; false when full.
bool Place(Context* context, int width, int height, int* x, int* y) {
    // The extra texel keeps neighbours apart. Glyphs of 10 x 16 take 11 x 17: 46 of them fill 506
    // texels of a shelf, and the 47th, which would end at 517, opens a new shelf at y = 17.
    const int w = width + 1;
    const int h = height + 1;
    // The largest bitmap that fits is 511 x 511. Refusing here leaves the shelves untouched.
    if (w > AtlasWidth || h > AtlasHeight) {
        return false;
    }
    // The new shelf starts above the tallest glyph of the last one. What was left of the old shelf
    // is not used again.
    if (context->shelfX + w > AtlasWidth) {
        context->shelfY += context->shelfHeight;
        context->shelfX = 0;
        context->shelfHeight = 0;
    }
    // Tested with this bitmap's own height, so false means no room for this one; a lower bitmap
    // may still fit on the shelf.
    if (context->shelfY + h > AtlasHeight) {
        return false;
    }
    *x = context->shelfX;
    *y = context->shelfY;
    context->shelfX += w;
    // A taller glyph may raise the current shelf, because nothing has been placed above it yet.
    context->shelfHeight = h > context->shelfHeight ? h : context->shelfHeight;
    return true;
}

// Turns glBitmap's arguments into a list entry and copies its pixels into the CPU copy of the
// atlas. The entry keeps its moves even when it gets no pixels.
Bitmap Compile(Context* context, GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
               GLfloat xmove, GLfloat ymove, const GLubyte* bits) {
    Bitmap bitmap{width, height, xorig, yorig, xmove, ymove, -1, -1};
    // A blank such as a space ends here with atlasX -1: Draw then makes no quad but still advances
    // the raster position.
    if (width == 0 || height == 0 || bits == nullptr) {
        return bitmap;
    }
    if (!Place(context, width, height, &bitmap.atlasX, &bitmap.atlasY)) {
        // One flag for the whole process, so the message appears once, not once a context.
        static bool told = false;
        if (!told) {
            told = true;
            fprintf(stderr, "gl11: glBitmap: the glyph atlas is full; the bitmap only moves\n");
        }
        bitmap.atlasX = -1;
        return bitmap;
    }
    const int rowBytes = RowBytes(width);
    for (int row = 0; row < height; ++row) {
        // Row 0 is the bottom row in the source, in the atlas and at v = 0, so nothing needs
        // flipping.
        uint8_t* texel =
            &context->atlas[static_cast<size_t>(bitmap.atlasY + row) * AtlasWidth + bitmap.atlasX];
        const GLubyte* source = bits + row * rowBytes;
        for (int column = 0; column < width; ++column) {
            // Column 10 is byte 1, mask 0x80 >> 2 = 0x20. A set bit becomes 255 and a clear one 0,
            // on either side of the fragment shader's 0.5 threshold.
            texel[column] = (source[column / 8] & (0x80 >> (column % 8))) != 0 ? 255 : 0;
        }
    }
    // The new texels are in context->atlas only; the flag records that the device's texture is
    // behind.
    context->atlasStale = true;
    return bitmap;
}

// Space is given back all at once or not at all: deleting some of the lists, or compiling one
// again, leaves its old texels taken. glDeleteLists calls this after drawing what was waiting,
// whose quads still point at the old places.
void FreeAtlasIfUnused(Context* context) {
    // Glyph lists come and go together; once none is left, so is the space.
    if (context->lists.empty()) {
        context->shelfX = 0;
        context->shelfY = 0;
        context->shelfHeight = 0;
        // Compile writes only a bitmap's own texels, so old ink would otherwise remain in the gaps
        // between new glyphs.
        context->atlas.assign(context->atlas.size(), 0);
        context->atlasStale = true;
    }
}

// Window coordinates to clip coordinates in the current viewport.
void WindowToClip(const Context* context, float x, float y, float* clipX, float* clipY) {
    // The viewport's edges map to -1 and 1: with x = 0 and width 800, window x 200 gives 200 * 2 /
    // 800 - 1 = -0.5. An empty viewport gives 0 rather than a division by zero.
    const int* viewport = context->viewport;
    *clipX =
        viewport[2] > 0
            ? static_cast<float>((static_cast<double>(x) - viewport[0]) * 2.0 / viewport[2] - 1.0)
            : 0.0f;
    *clipY =
        viewport[3] > 0
            ? static_cast<float>((static_cast<double>(y) - viewport[1]) * 2.0 / viewport[3] - 1.0)
            : 0.0f;
}

// Queues one bitmap as a textured quad at the raster position, then moves that position on, so the
// next bitmap depends on this one having been drawn first.
void Draw(Context* context, const Bitmap& bitmap) {
    if (!context->rasterValid) {
        return; // an invalid raster position draws nothing and stays put
    }
    if (bitmap.atlasX >= 0) {
        // The corner is rounded down to a whole pixel, so that one texel covers one pixel. A
        // raster x of 10.7 with xorig 0 starts at pixel 10.
        const float left = std::floor(context->rasterX - bitmap.xorig);
        const float bottom = std::floor(context->rasterY - bitmap.yorig);
        float x0, y0, x1, y1;
        WindowToClip(context, left, bottom, &x0, &y0);
        WindowToClip(context, left + static_cast<float>(bitmap.width),
                     bottom + static_cast<float>(bitmap.height), &x1, &y1);
        constexpr float width = AtlasWidth;
        constexpr float height = AtlasHeight;
        // Texture coordinates lie on texel edges: a 10-wide glyph at atlasX 11 runs from 11/512 to
        // 21/512. They are never negative, which is how the fragment shader tells glyphs from
        // plain vertices with their -1.
        const float u0 = static_cast<float>(bitmap.atlasX) / width;
        const float v0 = static_cast<float>(bitmap.atlasY) / height;
        const float u1 = static_cast<float>(bitmap.atlasX + bitmap.width) / width;
        const float v1 = static_cast<float>(bitmap.atlasY + bitmap.height) / height;
        // The colour fixed by glRasterPos2f, not the current one.
        const float* c = context->rasterColour;
        // Two triangles sharing the diagonal from x0, y0 to x1, y1. With w = 1 the corners are
        // final clip coordinates, and the matrices play no part.
        const Vertex quad[6] = {
            {x0, y0, 0, 1, c[0], c[1], c[2], u0, v0}, {x1, y0, 0, 1, c[0], c[1], c[2], u1, v0},
            {x1, y1, 0, 1, c[0], c[1], c[2], u1, v1}, {x0, y0, 0, 1, c[0], c[1], c[2], u0, v0},
            {x1, y1, 0, 1, c[0], c[1], c[2], u1, v1}, {x0, y1, 0, 1, c[0], c[1], c[2], u0, v1},
        };
        Queue(context, Primitive::Triangles, quad, 6);
    }
    // The move is added to the unrounded position, so fractions add up: from 10 with a move of
    // 7.5, glyphs start at pixels 10, 17 and 25.
    context->rasterX += bitmap.xmove;
    context->rasterY += bitmap.ymove;
}

void Call(Context* context, GLuint name) {
    const auto found = context->lists.find(name);
    if (found == context->lists.end()) {
        return; // a name with no list does nothing
    }
    for (const Bitmap& bitmap : found->second.bitmaps) {
        Draw(context, bitmap);
    }
}

template <typename Name> void CallAll(Context* context, GLsizei n, const void* lists) {
    const auto* names = static_cast<const Name*>(lists);
    for (GLsizei i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps, so negative names count back from the base: base 1000 with a
        // GLbyte of -1 gives list 999, and with 65 gives 1065.
        Call(context, context->listBase + static_cast<GLuint>(names[i]));
    }
}

// The bytes of one name of a type glCallLists takes; 0 for another type.
size_t NameSize(GLenum type) {
    // glCallLists refuses a type whose size is 0, and CallRemembered uses the size to know how
    // many bytes of names to keep. A type added here needs its case in CallAllOfType too.
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
        return 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
        return 4;
    default:
        return 0;
    }
}

void CallAllOfType(Context* context, GLsizei n, GLenum type, const void* lists) {
    switch (type) {
    case GL_BYTE:
        CallAll<GLbyte>(context, n, lists);
        break;
    case GL_UNSIGNED_BYTE:
        CallAll<GLubyte>(context, n, lists);
        break;
    case GL_SHORT:
        CallAll<GLshort>(context, n, lists);
        break;
    case GL_UNSIGNED_SHORT:
        CallAll<GLushort>(context, n, lists);
        break;
    case GL_INT:
        CallAll<GLint>(context, n, lists);
        break;
    // Only GL_UNSIGNED_INT gets here, because glCallLists has already refused the types NameSize
    // does not know.
    default:
        CallAll<GLuint>(context, n, lists);
        break;
    }
}

// Compares everything the stored quads were computed from; state that comes to affect Draw must be
// added here and to DrawnRun. The type counts because the same bytes name other lists when read as
// another type. Positions must be exactly equal, as the quads were rounded from them.
bool SameStart(const DrawnRun& run, const Context* context, GLenum type, const char* names,
               size_t bytes) {
    if (run.listBase != context->listBase || run.type != type || run.names.size() != bytes ||
        run.rasterX != context->rasterX || run.rasterY != context->rasterY) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (run.rasterColour[i] != context->rasterColour[i]) {
            return false;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (run.viewport[i] != context->viewport[i]) {
            return false;
        }
    }
    // The sizes are equal by now, so this compares the whole of both; being the longest test, it
    // comes last.
    return run.names.compare(0, bytes, names, bytes) == 0;
}

// Lists run with a valid raster position: the same names from the same start
// as a run drawn before give that run's quads, without walking the lists
// again; another run is drawn and remembered.
void CallRemembered(Context* context, GLsizei n, GLenum type, const void* lists) {
    const char* names = static_cast<const char*>(lists);
    // Five GL_SHORT names make 10 bytes, compared and kept as raw bytes.
    const size_t bytes = static_cast<size_t>(n) * NameSize(type);
    for (DrawnRun& run : context->drawnRuns) {
        if (SameStart(run, context, type, names, bytes)) {
            const int count = static_cast<int>(run.quads.size());
            // Drawn again: from now on from the device's copy, which the runs
            // drawn next to it in the same order extend into one draw.
            // (The store only grows until it is emptied, and it is emptied
            // only once nothing waits to be drawn from it.)
            if (count > 0 && run.stored < 0) {
                // This waits for the second drawing, so text drawn once takes no room in the
                // store. If the store is full, `stored` stays -1, the run's own quads are queued
                // below, and the next repeat tries again.
                run.stored = DeviceStore(context->device, run.quads.data(), count);
            }
            if (run.stored >= 0) {
                QueueStored(context, run.stored, count);
            } else if (count > 0) {
                Queue(context, Primitive::Triangles, run.quads.data(), count);
            }
            // Leaves the raster position where walking the lists would have left it, so text that
            // follows lands in the same place.
            context->rasterX = run.endX;
            context->rasterY = run.endY;
            return;
        }
    }
    DrawnRun run{};
    // The zero from run{} would be a valid index into the store.
    run.stored = -1;
    run.listBase = context->listBase;
    run.type = type;
    run.names.assign(names, bytes);
    run.rasterX = context->rasterX;
    run.rasterY = context->rasterY;
    for (int i = 0; i < 3; ++i) {
        run.rasterColour[i] = context->rasterColour[i];
    }
    for (int i = 0; i < 4; ++i) {
        run.viewport[i] = context->viewport[i];
    }
    // The quads go to the end of the triangles waiting.
    Queue(context, Primitive::Triangles, nullptr, 0);
    // Everything in `pending` from this index on belongs to this run. That holds only while
    // nothing empties `pending` during the walk, which is why it is made to hold triangles
    // beforehand.
    const size_t first = context->pending.size();
    CallAllOfType(context, n, type, lists);
    // A copy, since the waiting vertices are gone after the next flush.
    run.quads.assign(context->pending.begin() + static_cast<std::ptrdiff_t>(first),
                     context->pending.end());
    run.endX = context->rasterX;
    run.endY = context->rasterY;
    // When 64 runs are kept, a new one clears them all and becomes the only one. This must come
    // after the quads are copied, because forgetting flushes, and before push_back, which would
    // otherwise be undone.
    if (context->drawnRuns.size() >= MaxDrawnRuns) {
        ForgetDrawnRuns(context);
    }
    context->drawnRuns.push_back(std::move(run));
}

} // namespace

// Called when lists change and when the memory of runs is full. The order matters: waiting draws
// still refer to the store's vertices, and the runs hold indices into it that mean nothing once it
// is emptied.
void ForgetDrawnRuns(Context* context) {
    // What waits to be drawn from the store is drawn before it fills again.
    Flush(context);
    DeviceEmptyStore(context->device);
    context->drawnRuns.clear();
}

} // namespace gl11

using gl11::Context;
using gl11::Current;

extern "C" {

// Takes a point through the matrices to window coordinates, where Draw starts placing bitmaps. A
// point outside the clip volume makes the position invalid, and glCallLists then draws nothing
// until a valid one is set.
void glRasterPos2f(GLfloat x, GLfloat y) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    double clip[4];
    gl11::ToClip(context, x, y, 0.0, clip);
    const double w = clip[3];
    // Comparing with w instead of dividing tests for -1 to 1 in each axis, and w > 0 rules out
    // points behind the eye and a division by zero below.
    context->rasterValid =
        w > 0.0 && std::fabs(clip[0]) <= w && std::fabs(clip[1]) <= w && std::fabs(clip[2]) <= w;
    if (context->rasterValid) {
        const int* viewport = context->viewport;
        // The reverse of WindowToClip: clip x 0.5 with w = 1 in a viewport at 0 of width 800 gives
        // 1.5 * 800 / 2 = 600.
        context->rasterX =
            static_cast<float>(viewport[0] + (clip[0] / w + 1.0) * viewport[2] / 2.0);
        context->rasterY =
            static_cast<float>(viewport[1] + (clip[1] / w + 1.0) * viewport[3] / 2.0);
    }
    // Taken now and kept: a later glColor3f does not change text until the raster position is set
    // again.
    for (int i = 0; i < 3; ++i) {
        context->rasterColour[i] = context->colour[i];
    }
}

// Gives the first of `range` names in a row, or 0 when there is none to give. Each name gets an
// empty list at once, which also keeps the atlas from counting as unused.
GLuint glGenLists(GLsizei range) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return 0;
    }
    if (range < 0) {
        gl11::SetError(context, GL_INVALID_VALUE);
        return 0;
    }
    if (range == 0) {
        return 0;
    }
    // Names are never handed out twice, so every range is unused.
    gl11::ForgetDrawnRuns(context);
    const GLuint first = context->nextList;
    // With nextList at 1, a range of 256 returns 1, covers 1 to 256 and leaves nextList at 257.
    context->nextList += static_cast<GLuint>(range);
    for (GLsizei i = 0; i < range; ++i) {
        context->lists[first + static_cast<GLuint>(i)] = gl11::DisplayList{};
    }
    return first;
}

void glDeleteLists(GLuint list, GLsizei range) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    if (range < 0) {
        gl11::SetError(context, GL_INVALID_VALUE);
        return;
    }
    // Must come before the atlas can be cleared: quads still waiting are drawn with the glyphs
    // they were made for, and no remembered run can bring back a deleted list.
    gl11::ForgetDrawnRuns(context);
    for (GLsizei i = 0; i < range; ++i) {
        // Names without a list are passed over.
        context->lists.erase(list + static_cast<GLuint>(i));
    }
    gl11::FreeAtlasIfUnused(context);
}

void glNewList(GLuint list, GLenum mode) {
    Context* context = Current();
    if (context == nullptr || context->inBegin || context->compiling) {
        gl11::SetError(context, GL_INVALID_OPERATION);
        return;
    }
    if (list == 0) {
        gl11::SetError(context, GL_INVALID_VALUE);
        return;
    }
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) {
        gl11::SetError(context, GL_INVALID_ENUM);
        return;
    }
    context->compiling = true;
    context->compilingName = list;
    // Bitmaps gather here, apart from `lists`, so an existing list of this name keeps its old
    // content until glEndList.
    context->compiled = gl11::DisplayList{};
    context->executeWhileCompiling = mode == GL_COMPILE_AND_EXECUTE;
}

void glEndList(void) {
    Context* context = Current();
    if (context == nullptr || !context->compiling) {
        gl11::SetError(context, GL_INVALID_OPERATION);
        return;
    }
    context->compiling = false;
    // A remembered run may hold quads of the list about to be replaced, and SameStart compares
    // names, not contents.
    gl11::ForgetDrawnRuns(context);
    // The program may choose its own name: ending list 500 while nextList is 1 moves it to 501, so
    // glGenLists cannot hand out 500 again.
    if (context->compilingName >= context->nextList) {
        context->nextList = context->compilingName + 1;
    }
    context->lists[context->compilingName] = context->compiled;
    context->compiled = gl11::DisplayList{};
}

// While a list is compiled, the bitmap gets its place in the atlas and joins the list, and is also
// drawn in GL_COMPILE_AND_EXECUTE mode. Outside a list it only moves the raster position.
void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
              GLfloat ymove, const GLubyte* bitmap) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    if (width < 0 || height < 0) {
        gl11::SetError(context, GL_INVALID_VALUE);
        return;
    }
    if (!context->compiling) {
        // Only lists have a place in the atlas; a bitmap on its own moves on.
        static bool told = false;
        if (!told && width > 0 && height > 0) {
            told = true;
            fprintf(stderr, "gl11: glBitmap: outside a display list a bitmap is not drawn\n");
        }
        // With atlasX -1, Draw skips the quad and applies the moves.
        gl11::Draw(context, gl11::Bitmap{width, height, xorig, yorig, xmove, ymove, -1, -1});
        return;
    }
    const gl11::Bitmap compiled =
        gl11::Compile(context, width, height, xorig, yorig, xmove, ymove, bitmap);
    context->compiled.bitmaps.push_back(compiled);
    if (context->executeWhileCompiling) {
        gl11::Draw(context, compiled);
    }
}

void glListBase(GLuint base) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    // Added to every name by CallAll. Remembered runs need not be dropped, since SameStart
    // compares the base.
    context->listBase = base;
}

void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    Context* context = Current();
    if (context == nullptr) {
        return;
    }
    // Count and type are checked before the empty case, so an unknown type is an error even when n
    // is 0.
    if (n < 0) {
        gl11::SetError(context, GL_INVALID_VALUE);
        return;
    }
    if (gl11::NameSize(type) == 0) {
        gl11::SetError(context, GL_INVALID_ENUM);
        return;
    }
    if (n == 0 || lists == nullptr) {
        return;
    }
    if (!context->rasterValid) {
        // An invalid raster position draws nothing and stays put.
        return;
    }
    gl11::CallRemembered(context, n, type, lists);
}

// Saves every field whatever the mask says; glPopAttrib uses the stored mask to choose what to put
// back. A 17th nested push is refused and leaves the stack as it was.
void glPushAttrib(GLbitfield mask) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    if (context->attribStack.size() >= static_cast<size_t>(gl11::MaxAttribDepth)) {
        gl11::SetError(context, GL_STACK_OVERFLOW);
        return;
    }
    gl11::Attributes saved{};
    saved.mask = mask;
    saved.listBase = context->listBase;
    saved.rasterValid = context->rasterValid;
    saved.rasterX = context->rasterX;
    saved.rasterY = context->rasterY;
    for (int i = 0; i < 3; ++i) {
        saved.colour[i] = context->colour[i];
        saved.rasterColour[i] = context->rasterColour[i];
    }
    saved.shadeModel = context->shadeModel;
    for (int i = 0; i < 4; ++i) {
        saved.viewport[i] = context->viewport[i];
        saved.clearColour[i] = context->clearColour[i];
    }
    saved.matrixMode = context->matrixMode;
    context->attribStack.push_back(saved);
}

// Puts back only the groups named when the entry was pushed. After a push with GL_LIST_BIT alone,
// the list base returns, but a raster position moved by text in between stays moved.
void glPopAttrib(void) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    if (context->attribStack.empty()) {
        gl11::SetError(context, GL_STACK_UNDERFLOW);
        return;
    }
    // A copy, because pop_back destroys the entry.
    const gl11::Attributes saved = context->attribStack.back();
    context->attribStack.pop_back();
    if ((saved.mask & GL_LIST_BIT) != 0) {
        context->listBase = saved.listBase;
    }
    if ((saved.mask & GL_CURRENT_BIT) != 0) {
        context->rasterValid = saved.rasterValid;
        context->rasterX = saved.rasterX;
        context->rasterY = saved.rasterY;
        for (int i = 0; i < 3; ++i) {
            context->colour[i] = saved.colour[i];
            context->rasterColour[i] = saved.rasterColour[i];
        }
    }
    if ((saved.mask & GL_LIGHTING_BIT) != 0) {
        context->shadeModel = saved.shadeModel;
    }
    if ((saved.mask & GL_COLOR_BUFFER_BIT) != 0) {
        for (int i = 0; i < 4; ++i) {
            context->clearColour[i] = saved.clearColour[i];
        }
    }
    if ((saved.mask & GL_TRANSFORM_BIT) != 0) {
        context->matrixMode = saved.matrixMode;
    }
    if ((saved.mask & GL_VIEWPORT_BIT) != 0) {
        // Goes through glViewport instead of writing the fields, so a restored viewport takes the
        // same path as one the program sets.
        glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    }
}

} // extern "C"
