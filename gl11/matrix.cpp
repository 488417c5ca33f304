// The modelview and projection matrix stacks.
#include <cmath>

#include "gl11/context.h"

namespace gl11 {
namespace {

std::vector<Matrix>* Stack(Context* context) {
    return context->matrixMode == GL_PROJECTION ? &context->projection : &context->modelview;
}

// The current matrix, or null (with the error set) where the call may not be made.
Matrix* Top(Context* context) {
    if (context == nullptr || context->inBegin) {
        SetError(context, GL_INVALID_OPERATION);
        return nullptr;
    }
    context->combinedStale = true;
    return &Stack(context)->back();
}

// current = current x by, as every 1.1 matrix call multiplies on the right.
void MultiplyBy(Matrix* current, const double by[16]) {
    Matrix product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += current->m[k * 4 + row] * by[column * 4 + k];
            }
            product.m[column * 4 + row] = sum;
        }
    }
    *current = product;
}

} // namespace
} // namespace gl11

using gl11::Context;
using gl11::Current;
using gl11::Matrix;

extern "C" {

void glMatrixMode(GLenum mode) {
    Context* context = gl11::CurrentOutsideBegin();
    if (context == nullptr) {
        return;
    }
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION) {
        gl11::SetError(context, GL_INVALID_ENUM);
        return;
    }
    context->matrixMode = mode;
}

void glLoadIdentity(void) {
    if (Matrix* top = gl11::Top(Current())) {
        *top = Matrix{};
        for (int i = 0; i < 4; ++i) {
            top->m[i * 5] = 1.0;
        }
    }
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    if (Matrix* top = gl11::Top(Current())) {
        const double by[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
        gl11::MultiplyBy(top, by);
    }
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    Context* context = Current();
    const double radians = fovy * 3.14159265358979323846 / 360.0;
    const double depth = zFar - zNear;
    const double sine = std::sin(radians);
    // GLU leaves the matrix alone where the frustum is degenerate.
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0) {
        return;
    }
    if (Matrix* top = gl11::Top(context)) {
        const double cotangent = std::cos(radians) / sine;
        const double by[16] = {cotangent / aspect,
                               0,
                               0,
                               0,
                               0,
                               cotangent,
                               0,
                               0,
                               0,
                               0,
                               -(zFar + zNear) / depth,
                               -1,
                               0,
                               0,
                               -2 * zNear * zFar / depth,
                               0};
        gl11::MultiplyBy(top, by);
    }
}

void glPushMatrix(void) {
    Context* context = Current();
    if (gl11::Top(context) == nullptr) {
        return;
    }
    std::vector<Matrix>* stack = gl11::Stack(context);
    const size_t limit =
        context->matrixMode == GL_PROJECTION ? gl11::MaxProjectionDepth : gl11::MaxModelviewDepth;
    if (stack->size() >= limit) {
        gl11::SetError(context, GL_STACK_OVERFLOW);
        return;
    }
    stack->push_back(stack->back());
}

void glPopMatrix(void) {
    Context* context = Current();
    if (gl11::Top(context) == nullptr) {
        return;
    }
    std::vector<Matrix>* stack = gl11::Stack(context);
    if (stack->size() <= 1) {
        gl11::SetError(context, GL_STACK_UNDERFLOW);
        return;
    }
    stack->pop_back();
}

} // extern "C"
