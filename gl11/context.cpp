// Contexts, errors, and the calls that act on the whole frame: clear and
// viewport.
#include "gl11/context.h"

#include "gl11/gl11.h"

namespace gl11 {
namespace {

Context* current = nullptr;

Matrix Identity() {
    Matrix identity{};
    for (int i = 0; i < 4; ++i) {
        identity.m[i * 5] = 1.0;
    }
    return identity;
}

} // namespace

Context* Current() {
    return current;
}

Context* CurrentOutsideBegin() {
    if (current == nullptr || current->inBegin) {
        SetError(current, GL_INVALID_OPERATION);
        return nullptr;
    }
    return current;
}

void SetError(Context* context, GLenum error) {
    // The first error is kept until glGetError reads it.
    if (context != nullptr && context->error == GL_NO_ERROR) {
        context->error = error;
    }
}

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

void Queue(Context* context, Primitive kind, const Vertex* vertices, int count) {
    if (kind != context->pendingKind || context->storedCount > 0) {
        Flush(context);
        context->pendingKind = kind;
    }
    context->pending.insert(context->pending.end(), vertices, vertices + count);
}

void QueueStored(Context* context, int first, int count) {
    const bool follows =
        context->storedCount > 0 && context->storedFirst + context->storedCount == first;
    if (follows) {
        context->storedCount += count;
        return;
    }
    Flush(context);
    context->storedFirst = first;
    context->storedCount = count;
}

const Matrix& Combined(Context* context) {
    if (context->combinedStale) {
        const double* p = context->projection.back().m;
        const double* v = context->modelview.back().m;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) {
                    sum += p[k * 4 + row] * v[column * 4 + k];
                }
                context->combined.m[column * 4 + row] = sum;
            }
        }
        context->combinedStale = false;
    }
    return context->combined;
}

void ToClip(Context* context, double x, double y, double z, double clip[4]) {
    const double* m = Combined(context).m;
    for (int row = 0; row < 4; ++row) {
        clip[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
}

Context* CreateContext() {
    auto* context = new Context;
    context->modelview.push_back(Identity());
    context->projection.push_back(Identity());
    context->atlas.assign(static_cast<size_t>(AtlasWidth) * AtlasHeight, 0);
    return context;
}

void MakeCurrent(Context* context) {
    if (current != nullptr && current != context) {
        Flush(current);
    }
    current = context;
}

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

void FinishCurrent() {
    if (current != nullptr) {
        Flush(current);
        DeviceFinish();
    }
}

} // namespace gl11

using gl11::Context;
using gl11::Current;

extern "C" {

GLenum glGetError(void) {
    Context* context = Current();
    if (context == nullptr) {
        return GL_NO_ERROR;
    }
    const GLenum error = context->error;
    context->error = GL_NO_ERROR;
    return error;
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    auto clamp = [](float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); };
    context->clearColour[0] = clamp(red);
    context->clearColour[1] = clamp(green);
    context->clearColour[2] = clamp(blue);
    context->clearColour[3] = clamp(alpha);
}

void glClear(GLbitfield mask) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    // Only colour is drawn here: the depth buffer is never tested.
    if ((mask & GL_COLOR_BUFFER_BIT) == 0) {
        return;
    }
    gl11::Flush(context);
    if (gl11::DeviceReady(context->device)) {
        gl11::DeviceClear(context->clearColour[0], context->clearColour[1], context->clearColour[2],
                          context->clearColour[3]);
    }
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    if (width < 0 || height < 0) {
        gl11::SetError(context, GL_INVALID_VALUE);
        return;
    }
    gl11::Flush(context);
    context->viewport[0] = x;
    context->viewport[1] = y;
    context->viewport[2] = width;
    context->viewport[3] = height;
    if (gl11::DeviceReady(context->device)) {
        gl11::DeviceViewport(x, y, width, height);
    }
}

void glShadeModel(GLenum mode) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    if (mode != GL_FLAT && mode != GL_SMOOTH) {
        gl11::SetError(context, GL_INVALID_ENUM);
        return;
    }
    context->shadeModel = mode;
}

} // extern "C"
