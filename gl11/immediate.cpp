// Immediate mode: glBegin/glVertex2f/glEnd and the current colour. Each
// vertex is taken through the matrices as it is given; glEnd turns the
// primitive into lines or triangles for the device.
#include "gl11/context.h"

namespace gl11 {
namespace {

bool KnownMode(GLenum mode) {
    return mode <= GL_POLYGON && mode != GL_POINTS;
}

// The vertex whose colour a flat-shaded primitive takes, as OpenGL 1.1 says.
void Flatten(Vertex* vertices, int count, int provoking) {
    for (int i = 0; i < count; ++i) {
        vertices[i].red = vertices[provoking].red;
        vertices[i].green = vertices[provoking].green;
        vertices[i].blue = vertices[provoking].blue;
    }
}

void Segment(Context* context, const Vertex& a, const Vertex& b) {
    Vertex pair[2] = {a, b};
    if (context->shadeModel == GL_FLAT) {
        Flatten(pair, 2, 1);
    }
    Queue(context, Primitive::Lines, pair, 2);
}

void Triangle(Context* context, const Vertex& a, const Vertex& b, const Vertex& c, int provoking) {
    Vertex three[3] = {a, b, c};
    if (context->shadeModel == GL_FLAT) {
        Flatten(three, 3, provoking);
    }
    Queue(context, Primitive::Triangles, three, 3);
}

void Emit(Context* context) {
    const std::vector<Vertex>& v = context->specified;
    const int n = static_cast<int>(v.size());
    switch (context->beginMode) {
    case GL_LINES:
        for (int i = 0; i + 1 < n; i += 2) {
            Segment(context, v[i], v[i + 1]);
        }
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (int i = 0; i + 1 < n; ++i) {
            Segment(context, v[i], v[i + 1]);
        }
        if (context->beginMode == GL_LINE_LOOP && n > 2) {
            Segment(context, v[n - 1], v[0]);
        }
        break;
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3) {
            Triangle(context, v[i], v[i + 1], v[i + 2], 2);
        }
        break;
    case GL_TRIANGLE_STRIP:
        for (int i = 0; i + 2 < n; ++i) {
            // Every other triangle is turned round to keep the winding.
            if (i % 2 == 0) {
                Triangle(context, v[i], v[i + 1], v[i + 2], 2);
            } else {
                Triangle(context, v[i + 1], v[i], v[i + 2], 2);
            }
        }
        break;
    case GL_QUADS:
        for (int i = 0; i + 3 < n; i += 4) {
            // Split along the diagonal to the last vertex, whose colour a
            // flat quad takes.
            Triangle(context, v[i], v[i + 1], v[i + 3], 2);
            Triangle(context, v[i + 1], v[i + 2], v[i + 3], 2);
        }
        break;
    case GL_QUAD_STRIP:
        for (int i = 0; i + 3 < n; i += 2) {
            Triangle(context, v[i], v[i + 1], v[i + 3], 2);
            Triangle(context, v[i], v[i + 3], v[i + 2], 1);
        }
        break;
    case GL_TRIANGLE_FAN:
        for (int i = 1; i + 1 < n; ++i) {
            Triangle(context, v[0], v[i], v[i + 1], 2);
        }
        break;
    case GL_POLYGON:
        // A convex polygon is its fan; its flat colour is its first vertex's.
        for (int i = 1; i + 1 < n; ++i) {
            Triangle(context, v[0], v[i], v[i + 1], 0);
        }
        break;
    default:
        break;
    }
}

} // namespace
} // namespace gl11

using gl11::Context;
using gl11::Current;

extern "C" {

void glBegin(GLenum mode) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    if (!gl11::KnownMode(mode)) {
        gl11::SetError(context, GL_INVALID_ENUM);
        return;
    }
    context->inBegin = true;
    context->beginMode = mode;
    context->specified.clear();
}

void glEnd(void) {
    Context* context = Current();
    if (context == nullptr || !context->inBegin) {
        gl11::SetError(context, GL_INVALID_OPERATION);
        return;
    }
    context->inBegin = false;
    gl11::Emit(context);
    context->specified.clear();
}

void glVertex2f(GLfloat x, GLfloat y) {
    Context* context = Current();
    // Outside glBegin/glEnd a vertex means nothing.
    if (context == nullptr || !context->inBegin) {
        return;
    }
    double clip[4];
    gl11::ToClip(context, x, y, 0.0, clip);
    context->specified.push_back(
        gl11::Vertex{static_cast<float>(clip[0]), static_cast<float>(clip[1]),
                     static_cast<float>(clip[2]), static_cast<float>(clip[3]), context->colour[0],
                     context->colour[1], context->colour[2], -1.0f, -1.0f});
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    Context* context = Current();
    if (context == nullptr) {
        return;
    }
    // Colours are clamped when they are used, as fixed-function GL does.
    auto clamp = [](float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); };
    context->colour[0] = clamp(red);
    context->colour[1] = clamp(green);
    context->colour[2] = clamp(blue);
}

} // extern "C"
