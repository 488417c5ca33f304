// Font objects as every side keeps them: the request as CreateFontA takes
// it, selection into device contexts, deletion, and wglUseFontBitmapsA's
// checks. The glyphs are the side's (CompileGlyphLists).
// Refuses: an unknown or deleted font or device context, and glyph lists
// with no rendering context current.
#include <cstring>

#include "compat/core/side.h"
#include "compat/core/state.h"

using namespace compat;

namespace compat {

namespace {

Font* LiveFont(HGDIOBJ handle) {
    auto* font = Lookup<Font>(handle, HandleFont);
    return font != nullptr && !font->deleted ? font : nullptr;
}

void FreeFont(HGDIOBJ handle, Font* font) {
    FreeHandle(handle);
    delete font;
}

} // namespace

HGDIOBJ StockFont() {
    CoreState& state = Core();
    if (state.stockFontHandle == 0) {
        state.stockFontHandle = NewHandle(HandleFont, &state.stockFont);
    }
    return reinterpret_cast<HGDIOBJ>(state.stockFontHandle);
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

} // namespace compat

extern "C" {

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int, int, int cWeight, DWORD bItalic, DWORD,
                         DWORD, DWORD iCharSet, DWORD, DWORD, DWORD, DWORD iPitchAndFamily,
                         LPCSTR pszFaceName) {
    // Out-of-range widths and weights are taken as the nearest sensible ones.
    const int width = cWidth < 0 ? -cWidth : cWidth;
    const int weight = cWeight < 0 ? 0 : (cWeight > 1000 ? 1000 : cWeight);
    auto* font = new Font{cHeight,         width, weight, bItalic != 0, iCharSet,
                          iPitchAndFamily, "",    false,  false,        0};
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
    // A font still selected into a DC goes when the DC lets go of it.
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
    return CompileGlyphLists(*font, first, count, listBase) ? TRUE : FALSE;
}

} // extern "C"
