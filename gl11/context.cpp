// Contexts, errors and refusals, the vertices waiting for the device, and
// the calls that act on the whole frame: clear colour, clear, viewport,
// shade model. Refused: glClear of any buffer but colour (the program never
// tests depth), glShadeModel other than GL_SMOOTH, any call with no context
// current or inside glBegin/glEnd or glNewList/glEndList where OpenGL does
// not allow it there.
#include "gl11/context.h"

#include <cstdarg>
#include <cstdio>

#include "gl11/gl11.h"

namespace gl11 {
namespace {

// Not an owner: DeleteContext frees the context and sets this to null when it points there, so no
// later call reaches a freed one. It is one plain global for all threads, without a lock.
Context* current = nullptr;

Matrix Identity() {
    Matrix identity{};
    for (int i = 0; i < 4; ++i) {
        // Steps of five walk the diagonal of a 4 by 4 array: elements 0, 5, 10 and 15.
        identity.m[i * 5] = 1.0;
    }
    return identity;
}

} // namespace

float ClampColour(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

Context* Current() {
    return current;
}

// The error is recorded before the line is built, so it is kept even when the line is a repeat or
// cannot be written. A null context records no error anywhere.
void Refuse(Context* context, GLenum error, const char* call, const char* reason, ...) {
    if (context != nullptr && context->error == GL_NO_ERROR) {
        context->error = error;
    }
    char line[256];
    int length = std::snprintf(line, sizeof line, "gl11: %s: ", call);
    // snprintf returns the length it wanted, which may exceed the array; going on would make the
    // size passed to vsnprintf wrap round.
    if (length < 0 || static_cast<size_t>(length) >= sizeof line) {
        return;
    }
    va_list values;
    va_start(values, reason);
    std::vsnprintf(line + length, sizeof line - static_cast<size_t>(length), reason, values);
    va_end(values);
    static std::set<std::string> toldWithoutContext;
    std::set<std::string>& told = context != nullptr ? context->told : toldWithoutContext;
    // The whole text is the key, values included: glClear refused with masks 0x100 and 0x400 gives
    // two lines, and 0x100 again gives none.
    if (told.insert(line).second) {
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
    }
}

Context* CurrentNotCompiling(const char* call) {
    if (current == nullptr) {
        Refuse(nullptr, GL_INVALID_OPERATION, call, "no context is current");
        return nullptr;
    }
    if (current->compiling) {
        Refuse(current, GL_INVALID_OPERATION, call, "a display list here holds glBitmap only");
        return nullptr;
    }
    return current;
}

// Null means the refusal has already been recorded and said, so callers simply return.
Context* CurrentOutsidePairs(const char* call) {
    Context* context = CurrentNotCompiling(call);
    if (context != nullptr && context->inBegin) {
        Refuse(context, GL_INVALID_OPERATION, call, "not allowed between glBegin and glEnd");
        return nullptr;
    }
    return context;
}

// The atlas goes first because waiting quads may use glyphs placed since the last upload. Queue
// and QueueStored see to it that only one of the two draws below has vertices; the other gets a
// count of 0 and returns at once.
void Flush(Context* context) {
    if (context->atlasStale) {
        DeviceAtlas(context->device, context->atlas.data(), AtlasWidth, AtlasHeight);
        context->atlasStale = false;
    }
    DeviceDrawStored(context->device, Primitive::Triangles, context->storedFirst,
                     context->storedCount);
    context->storedCount = 0;
    DeviceDraw(context->device, context->pendingKind, context->pending.data(),
               static_cast<int>(context->pending.size()));
    context->pending.clear();
}

// The vertices must not lie in pending itself, which Flush clears and insert may move. A count of
// 0 with null vertices is allowed: CallRemembered uses it to have triangles as the waiting kind
// before it notes where its quads will start.
void Queue(Context* context, Primitive kind, const Vertex* vertices, int count) {
    if (kind != context->pendingKind || context->storedCount > 0) {
        Flush(context);
        context->pendingKind = kind;
    }
    context->pending.insert(context->pending.end(), vertices, vertices + count);
}

void QueueStored(Context* context, int first, int count) {
    // With 6 vertices waiting from 100, a run at 106 makes it 12 from 100, still one draw. A gap,
    // or a run stored earlier, starts a new range.
    const bool follows =
        context->storedCount > 0 && context->storedFirst + context->storedCount == first;
    if (follows) {
        context->storedCount += count;
        return;
    }
    // Must come before the new range is set, since Flush draws the old range from these same two
    // fields and zeroes the count.
    Flush(context);
    context->storedFirst = first;
    context->storedCount = count;
}

// Touches no device: its objects are built at the first DeviceReady. The caller owns the result
// and gives it back to DeleteContext.
Context* CreateContext() {
    auto* context = new Context;
    context->modelview = Identity();
    context->projection = Identity();
    context->atlas.assign(static_cast<size_t>(AtlasWidth) * AtlasHeight, 0);
    return context;
}

void MakeCurrent(Context* context) {
    if (current != nullptr && current != context) {
        // FlushCurrent reaches the current context only, so what the outgoing one still holds is
        // drawn now.
        Flush(current);
    }
    current = context;
}

// Vertices still waiting are dropped, not drawn; call FlushCurrent first if they matter.
void DeleteContext(Context* context) {
    if (context == nullptr) {
        return;
    }
    DeviceRelease(context->device); // the store of drawn runs with the rest
    if (current == context) {
        current = nullptr;
    }
    delete context;
}

void FlushCurrent() {
    if (current != nullptr) {
        Flush(current);
    }
}

unsigned TakeError() {
    if (current == nullptr) {
        return GL_NO_ERROR;
    }
    const GLenum error = current->error;
    // Refuse records an error only over GL_NO_ERROR, so this reset lets the next one in.
    current->error = GL_NO_ERROR;
    return error;
}

} // namespace gl11

using gl11::Context;

extern "C" {

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    Context* context = gl11::CurrentOutsidePairs("glClearColor");
    if (context == nullptr) {
        return;
    }
    context->clearColour[0] = gl11::ClampColour(red);
    context->clearColour[1] = gl11::ClampColour(green);
    context->clearColour[2] = gl11::ClampColour(blue);
    context->clearColour[3] = gl11::ClampColour(alpha);
}

void glClear(GLbitfield mask) {
    Context* context = gl11::CurrentOutsidePairs("glClear");
    if (context == nullptr) {
        return;
    }
    // Compared whole, not bit by bit: colour together with depth is refused and clears nothing,
    // and so is a mask of 0.
    if (mask != GL_COLOR_BUFFER_BIT) {
        gl11::Refuse(context, GL_INVALID_VALUE, "glClear",
                     "mask 0x%x: only GL_COLOR_BUFFER_BIT is cleared", mask);
        return;
    }
    // What was specified before the clear must be drawn before it, or it would appear on top of
    // the cleared frame.
    gl11::Flush(context);
    if (gl11::DeviceReady(context->device)) {
        gl11::DeviceClear(context->clearColour[0], context->clearColour[1], context->clearColour[2],
                          context->clearColour[3]);
    }
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Context* context = gl11::CurrentOutsidePairs("glViewport");
    if (context == nullptr) {
        return;
    }
    if (width < 0 || height < 0) {
        gl11::Refuse(context, GL_INVALID_VALUE, "glViewport", "a negative size, %d x %d", width,
                     height);
        return;
    }
    // Waiting vertices are in clip coordinates and meet the viewport only when drawn, so they must
    // be drawn under the old one.
    gl11::Flush(context);
    // Kept here as well because remembered runs compare it: a run drawn under another viewport is
    // not reused.
    context->viewport[0] = x;
    context->viewport[1] = y;
    context->viewport[2] = width;
    context->viewport[3] = height;
    if (gl11::DeviceReady(context->device)) {
        gl11::DeviceViewport(x, y, width, height);
    }
}

void glShadeModel(GLenum mode) {
    Context* context = gl11::CurrentOutsidePairs("glShadeModel");
    if (context == nullptr) {
        return;
    }
    // Smooth shading is all there is: every vertex carries its own colour.
    if (mode != GL_SMOOTH) {
        gl11::Refuse(context, GL_INVALID_ENUM, "glShadeModel", "mode 0x%x: only GL_SMOOTH is drawn",
                     mode);
    }
}

} // extern "C"
