// The glyph atlas: one texture of the context that every bitmap compiled
// into a list is copied into, so that a line of text (or a whole screen of
// it) is one batch of textured quads. Shelves of glyphs, filled left to
// right, bottom to top; a bitmap that finds no room only moves, and says so.
#include <cstdio>

#include "gl11/lists.h"

namespace gl11 {
namespace {

// glBitmap's rows come bottom first, each padded to the default unpack
// alignment of 4 bytes, most significant bit first.
int RowBytes(int width) {
    return ((width + 7) / 8 + 3) / 4 * 4;
}

// A place in the atlas with a texel of space around it; false when full.
bool Place(Context* context, int width, int height, int* x, int* y) {
    const int w = width + 1;
    const int h = height + 1;
    if (w > AtlasWidth || h > AtlasHeight) {
        return false;
    }
    if (context->shelfX + w > AtlasWidth) {
        context->shelfY += context->shelfHeight;
        context->shelfX = 0;
        context->shelfHeight = 0;
    }
    if (context->shelfY + h > AtlasHeight) {
        return false;
    }
    *x = context->shelfX;
    *y = context->shelfY;
    context->shelfX += w;
    context->shelfHeight = h > context->shelfHeight ? h : context->shelfHeight;
    return true;
}

} // namespace

Bitmap PlaceBitmap(Context* context, GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
                   GLfloat xmove, GLfloat ymove, const GLubyte* bits) {
    Bitmap bitmap{width, height, xorig, yorig, xmove, ymove, -1, -1};
    if (width == 0 || height == 0 || bits == nullptr) {
        return bitmap;
    }
    if (!Place(context, width, height, &bitmap.atlasX, &bitmap.atlasY)) {
        static bool told = false;
        if (!told) {
            told = true;
            std::fprintf(stderr,
                         "gl11: glBitmap: the glyph atlas is full; the bitmap only moves\n");
        }
        bitmap.atlasX = -1;
        return bitmap;
    }
    const int rowBytes = RowBytes(width);
    for (int row = 0; row < height; ++row) {
        uint8_t* texel =
            &context->atlas[static_cast<size_t>(bitmap.atlasY + row) * AtlasWidth + bitmap.atlasX];
        const GLubyte* source = bits + row * rowBytes;
        for (int column = 0; column < width; ++column) {
            texel[column] = (source[column / 8] & (0x80 >> (column % 8))) != 0 ? 255 : 0;
        }
    }
    context->atlasStale = true;
    return bitmap;
}

void FreeAtlasIfUnused(Context* context) {
    if (context->lists.empty()) {
        context->shelfX = 0;
        context->shelfY = 0;
        context->shelfHeight = 0;
        context->atlas.assign(context->atlas.size(), 0);
        context->atlasStale = true;
    }
}

} // namespace gl11
