// Glyphs in the page: display lists compiled from the table baked at build
// time for the font the program asks for.
// Refuses: glyph lists of any other font request, and character codes the
// baked table does not hold.
#include <strings.h>

#include <GL/gl.h>

#include "compat/web/glyph_table.h"
#include "compat/web/web.h"

namespace compat {

namespace {

// The baked glyphs serve the request they were made for, and no other.
bool Baked(const Font& font) {
    return strcasecmp(font.face, bakedFont.face) == 0 && font.height == bakedFont.height &&
           font.width == bakedFont.width && font.weight == bakedFont.weight &&
           font.italic == bakedFont.italic;
}

} // namespace

bool CompileGlyphLists(const Font& font, DWORD first, DWORD count, DWORD listBase) {
    if (!Baked(font)) {
        Refuse("wglUseFontBitmapsA", "the page carries glyphs of its own font request only");
        return false;
    }
    if (first < bakedFont.firstCode || first + count > bakedFont.firstCode + bakedFont.count) {
        Refuse("wglUseFontBitmapsA", "the page carries no glyphs for these character codes");
        return false;
    }
    for (DWORD i = 0; i < count; ++i) {
        const BakedGlyph& glyph = bakedFont.glyphs[first + i - bakedFont.firstCode];
        glNewList(listBase + i, GL_COMPILE);
        glBitmap(glyph.width, glyph.height, glyph.xorig, glyph.yorig, glyph.xmove, glyph.ymove,
                 glyph.width > 0 && glyph.height > 0 ? bakedFont.bits + glyph.offset : nullptr);
        glEndList();
    }
    return true;
}

} // namespace compat
