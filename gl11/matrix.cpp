// The modelview and projection matrices, and points taken through them.
// There are no matrix stacks: the program loads and multiplies, it never
// pushes or pops. Refused: a matrix mode other than GL_MODELVIEW and
// GL_PROJECTION.
#include <cmath>

#include "gl11/context.h"

namespace gl11 {
namespace {

// The current matrix, or null (the call refused) where it may not be made.
Matrix* Top(const char* call) {
    Context* context = CurrentOutsidePairs(call);
    if (context == nullptr) {
        return nullptr;
    }
    context->combinedStale = true;
    return context->matrixMode == GL_PROJECTION ? &context->projection : &context->modelview;
}

// a x b, column-major.
Matrix Product(const double a[16], const double b[16]) {
    Matrix product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            product.m[column * 4 + row] = sum;
        }
    }
    return product;
}

} // namespace

void ToClip(Context* context, double x, double y, double z, double clip[4]) {
    if (context->combinedStale) {
        context->combined = Product(context->projection.m, context->modelview.m);
        context->combinedStale = false;
    }
    const double* m = context->combined.m;
    for (int row = 0; row < 4; ++row) {
        clip[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
}

} // namespace gl11

using gl11::Context;
using gl11::Matrix;

extern "C" {

void glMatrixMode(GLenum mode) {
    Context* context = gl11::CurrentOutsidePairs("glMatrixMode");
    if (context == nullptr) {
        return;
    }
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION) {
        gl11::Refuse(context, GL_INVALID_ENUM, "glMatrixMode",
                     "mode 0x%x: only GL_MODELVIEW and GL_PROJECTION are kept", mode);
        return;
    }
    context->matrixMode = mode;
}

void glLoadIdentity(void) {
    if (Matrix* top = gl11::Top("glLoadIdentity")) {
        *top = Matrix{};
        for (int i = 0; i < 4; ++i) {
            top->m[i * 5] = 1.0;
        }
    }
}

// Every 1.1 matrix call multiplies the current matrix on the right.
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    if (Matrix* top = gl11::Top("glTranslatef")) {
        const double by[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
        *top = gl11::Product(top->m, by);
    }
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double radians = fovy * 3.14159265358979323846 / 360.0;
    const double depth = zFar - zNear;
    const double sine = std::sin(radians);
    Matrix* top = gl11::Top("gluPerspective");
    // GLU leaves the matrix alone where the frustum is degenerate.
    if (top == nullptr || depth == 0.0 || sine == 0.0 || aspect == 0.0) {
        return;
    }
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
    *top = gl11::Product(top->m, by);
}

} // extern "C"
