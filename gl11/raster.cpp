// The raster position: glRasterPos2f through the matrices into the window,
// with the current colour, and a bitmap's quad drawn there. A position
// outside the view is invalid, as in OpenGL: bitmaps then draw nothing and
// do not move it.
#include <cmath>

#include "gl11/lists.h"

namespace gl11 {
namespace {

// Window coordinates to clip coordinates in the current viewport.
void WindowToClip(const Context* context, float x, float y, float* clipX, float* clipY) {
    // The viewport holds x, y, width and height. With a width of 640 from x 0, a window x of 160
    // becomes 160 * 2 / 640 - 1 = -0.5. An empty viewport gives 0 instead of a division by zero.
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

} // namespace

void DrawBitmap(Context* context, const Bitmap& bitmap) {
    if (!context->rasterValid) {
        return;
    }
    if (bitmap.atlasX >= 0) {
        // Only the quad is snapped to whole pixels. The raster position keeps its fraction, so
        // moves of 7.5 add up exactly over a run instead of losing half a pixel each time.
        const float left = std::floor(context->rasterX - bitmap.xorig);
        const float bottom = std::floor(context->rasterY - bitmap.yorig);
        float x0, y0, x1, y1;
        WindowToClip(context, left, bottom, &x0, &y0);
        WindowToClip(context, left + static_cast<float>(bitmap.width),
                     bottom + static_cast<float>(bitmap.height), &x1, &y1);
        constexpr float width = AtlasWidth;
        constexpr float height = AtlasHeight;
        const float u0 = static_cast<float>(bitmap.atlasX) / width;
        const float v0 = static_cast<float>(bitmap.atlasY) / height;
        const float u1 = static_cast<float>(bitmap.atlasX + bitmap.width) / width;
        const float v1 = static_cast<float>(bitmap.atlasY + bitmap.height) / height;
        // Two triangles share the diagonal from lower left to upper right. The bottom edge takes
        // v0, so the bitmap's rows run upwards from atlasY.
        const float* c = context->rasterColour;
        const Vertex quad[6] = {
            {x0, y0, 0, 1, c[0], c[1], c[2], u0, v0}, {x1, y0, 0, 1, c[0], c[1], c[2], u1, v0},
            {x1, y1, 0, 1, c[0], c[1], c[2], u1, v1}, {x0, y0, 0, 1, c[0], c[1], c[2], u0, v0},
            {x1, y1, 0, 1, c[0], c[1], c[2], u1, v1}, {x0, y1, 0, 1, c[0], c[1], c[2], u0, v1},
        };
        Queue(context, Primitive::Triangles, quad, 6);
    }
    // This stands outside the atlas test so that a bitmap with nothing to draw still advances the
    // text. Validity is not tested again: a run that starts in view goes on past the edge.
    context->rasterX += bitmap.xmove;
    context->rasterY += bitmap.ymove;
}

} // namespace gl11

extern "C" {

void glRasterPos2f(GLfloat x, GLfloat y) {
    gl11::Context* context = gl11::CurrentOutsidePairs("glRasterPos2f");
    if (context == nullptr) {
        return;
    }
    double clip[4];
    gl11::ToClip(context, x, y, 0.0, clip);
    const double w = clip[3];
    // Testing w first keeps the divisions below away from zero and rejects points behind the eye.
    // A point exactly on the edge of the view counts as inside.
    context->rasterValid =
        w > 0.0 && std::fabs(clip[0]) <= w && std::fabs(clip[1]) <= w && std::fabs(clip[2]) <= w;
    if (context->rasterValid) {
        const int* viewport = context->viewport;
        context->rasterX =
            static_cast<float>(viewport[0] + (clip[0] / w + 1.0) * viewport[2] / 2.0);
        context->rasterY =
            static_cast<float>(viewport[1] + (clip[1] / w + 1.0) * viewport[3] / 2.0);
    }
    // The colour is copied here because DrawBitmap reads this copy: a colour set after the
    // position does not affect text drawn from it.
    for (int i = 0; i < 3; ++i) {
        context->rasterColour[i] = context->colour[i];
    }
}

} // extern "C"
