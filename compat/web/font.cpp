// Fonts: the request as CreateFontA takes it, and glyph lists compiled
// from the table baked at build time for the font the program asks for.
#include <strings.h>

#include <cstring>

#include <GL/gl.h>

#include "compat/web/glyph_table.h"
#include "compat/web/web.h"

namespace {

struct Font {
    int height;
    int width;
    int weight;
    bool italic;
    char face[LF_FACESIZE];
    bool stock;
    bool deleted;   // DeleteObject while selected: freed once no DC holds it
    int selections; // DCs that hold it
};

Font* LiveFont(HGDIOBJ handle) {
    auto* font = Lookup<Font>(handle, HandleFont);
    return font != nullptr && !font->deleted ? font : nullptr;
}

void FreeFont(HGDIOBJ handle, Font* font) {
    FreeHandle(handle);
    delete font;
}

// The baked glyphs serve the request they were made for, and no other.
bool Baked(const Font& font) {
    return strcasecmp(font.face, bakedFont.face) == 0 && font.height == bakedFont.height &&
           font.width == bakedFont.width && font.weight == bakedFont.weight &&
           font.italic == bakedFont.italic;
}

} // namespace

HGDIOBJ StockFont() {
    static Font font{16, 0, FW_BOLD, false, "System", true, false, 0};
    static const uintptr_t handle = NewHandle(HandleFont, &font);
    return reinterpret_cast<HGDIOBJ>(handle);
}

void SelectFont(HGDIOBJ* slot, HGDIOBJ font) {
    if (*slot != NULL) {
        Font* previous = Lookup<Font>(*slot, HandleFont);
        previous->selections -= 1;
        if (previous->deleted && previous->selections == 0) {
            FreeFont(*slot, previous);
        }
    }
    *slot = font;
    if (font != NULL) {
        Lookup<Font>(font, HandleFont)->selections += 1;
    }
}

extern "C" {

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int, int, int cWeight, DWORD bItalic, DWORD,
                         DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, LPCSTR pszFaceName) {
    const int width = cWidth < 0 ? -cWidth : cWidth;
    const int weight = cWeight < 0 ? 0 : (cWeight > 1000 ? 1000 : cWeight);
    auto* font = new Font{cHeight, width, weight, bItalic != 0, "", false, false, 0};
    if (pszFaceName != NULL) {
        // Face names longer than LF_FACESIZE - 1 are cut, as Windows does.
        strncpy(font->face, pszFaceName, LF_FACESIZE - 1);
    }
    return AsHandle<HFONT>(NewHandle(HandleFont, font));
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    auto* dc = Lookup<DeviceContext>(hdc, HandleDc);
    if (dc == nullptr) {
        Refuse("SelectObject", "no such device context");
        return NULL;
    }
    if (LiveFont(h) == nullptr) {
        Refuse("SelectObject", "no such font");
        return NULL;
    }
    const HGDIOBJ previous = dc->font;
    SelectFont(&dc->font, h);
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    Font* font = LiveFont(ho);
    if (font == nullptr) {
        Refuse("DeleteObject", "no such object");
        return FALSE;
    }
    if (font->stock) {
        return TRUE; // stock objects outlive every request to delete them
    }
    if (font->selections > 0) {
        font->deleted = true;
    } else {
        FreeFont(ho, font);
    }
    return TRUE;
}

BOOL WINAPI wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase) {
    const auto* dc = Lookup<DeviceContext>(hdc, HandleDc);
    if (dc == nullptr) {
        Refuse("wglUseFontBitmapsA", "no such device context");
        return FALSE;
    }
    if (!GlContextCurrent()) {
        Refuse("wglUseFontBitmapsA", "no rendering context is current");
        return FALSE;
    }
    const Font* font = Lookup<Font>(dc->font, HandleFont);
    if (!Baked(*font)) {
        Refuse("wglUseFontBitmapsA", "the page carries glyphs of its own font request only");
        return FALSE;
    }
    if (first < bakedFont.firstCode || first + count > bakedFont.firstCode + bakedFont.count) {
        Refuse("wglUseFontBitmapsA", "the page carries no glyphs for these character codes");
        return FALSE;
    }
    for (DWORD i = 0; i < count; ++i) {
        const BakedGlyph& glyph = bakedFont.glyphs[first + i - bakedFont.firstCode];
        glNewList(listBase + i, GL_COMPILE);
        glBitmap(glyph.width, glyph.height, glyph.xorig, glyph.yorig, glyph.xmove, glyph.ymove,
                 glyph.width > 0 && glyph.height > 0 ? bakedFont.bits + glyph.offset : nullptr);
        glEndList();
    }
    return TRUE;
}

} // extern "C"
