// Immediate mode: glBegin/glVertex2f/glEnd and the current colour. Each
// vertex is taken through the matrices as it is given; glEnd turns the
// primitive into lines or triangles for the device. Drawn: GL_LINES (the
// wire frames) and GL_POLYGON (the faces, convex). Refused: every other
// mode, a vertex outside glBegin/glEnd, glEnd without glBegin.
#include "gl11/context.h"

namespace gl11 {
namespace {

void Emit(Context* context) {
    const std::vector<Vertex>& v = context->specified;
    const int n = static_cast<int>(v.size());
    if (context->beginMode == GL_LINES) {
        // An odd last vertex makes no line, as in OpenGL.
        const int even = n - n % 2;
        if (even > 0) {
            Queue(context, Primitive::Lines, v.data(), even);
        }
        return;
    }
    // A convex polygon is its fan of triangles about the first vertex.
    for (int i = 1; i + 1 < n; ++i) {
        const Vertex three[3] = {v[0], v[i], v[i + 1]};
        Queue(context, Primitive::Triangles, three, 3);
    }
}

} // namespace
} // namespace gl11

using gl11::Context;

extern "C" {

void glBegin(GLenum mode) {
    Context* context = gl11::CurrentOutsidePairs("glBegin");
    if (context == nullptr) {
        return;
    }
    if (mode != GL_LINES && mode != GL_POLYGON) {
        gl11::Refuse(context, GL_INVALID_ENUM, "glBegin",
                     "mode 0x%x: only GL_LINES and GL_POLYGON are drawn", mode);
        return;
    }
    context->inBegin = true;
    context->beginMode = mode;
    context->specified.clear();
}

void glEnd(void) {
    Context* context = gl11::CurrentNotCompiling("glEnd");
    if (context == nullptr) {
        return;
    }
    if (!context->inBegin) {
        gl11::Refuse(context, GL_INVALID_OPERATION, "glEnd", "no glBegin to end");
        return;
    }
    context->inBegin = false;
    gl11::Emit(context);
    context->specified.clear();
}

void glVertex2f(GLfloat x, GLfloat y) {
    Context* context = gl11::CurrentNotCompiling("glVertex2f");
    if (context == nullptr) {
        return;
    }
    if (!context->inBegin) {
        gl11::Refuse(context, GL_INVALID_OPERATION, "glVertex2f",
                     "a vertex outside glBegin/glEnd belongs to nothing");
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
    Context* context = gl11::CurrentNotCompiling("glColor3f");
    if (context == nullptr) {
        return;
    }
    // Clamped here, as it is given: the colour kept is the one every later
    // vertex and raster position takes.
    context->colour[0] = gl11::ClampColour(red);
    context->colour[1] = gl11::ClampColour(green);
    context->colour[2] = gl11::ClampColour(blue);
}

} // extern "C"
