#include "tests/fakes/fake_font.h"

#include <cstdint>

#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_calls.h"
#include "tests/fakes/fake_gl.h"

namespace {

FakeFontState state;

// Font handles start here; the stock font sits just below them.
constexpr std::uintptr_t FirstFontHandle = 0xF000;

FakeFont* FindFont(HGDIOBJ handle) {
    for (FakeFont& font : state.fonts) {
        if (font.handle == static_cast<HFONT>(handle)) {
            return &font;
        }
    }
    return nullptr;
}

bool IsSelectedAnywhere(HGDIOBJ handle) {
    for (const auto& entry : state.selected) {
        if (entry.second == handle) {
            return true;
        }
    }
    return false;
}

} // namespace

HGDIOBJ FakeStockFont() {
    return reinterpret_cast<HGDIOBJ>(FirstFontHandle - 1);
}

FakeFontState& FakeFonts() {
    return state;
}

void ResetFakeFont() {
    state = FakeFontState{};
}

int AliveFontCount() {
    int count = 0;
    for (const FakeFont& font : state.fonts) {
        count += font.alive ? 1 : 0;
    }
    return count;
}

HGDIOBJ SelectedObject(HDC hdc) {
    const auto entry = state.selected.find(hdc);
    return entry == state.selected.end() ? FakeStockFont() : entry->second;
}

namespace fake {

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                  DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                  DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily,
                  LPCSTR pszFaceName) {
    std::vector<double> values = {
        static_cast<double>(cHeight),        static_cast<double>(cWidth),
        static_cast<double>(cEscapement),    static_cast<double>(cOrientation),
        static_cast<double>(cWeight),        static_cast<double>(bItalic),
        static_cast<double>(bUnderline),     static_cast<double>(bStrikeOut),
        static_cast<double>(iCharSet),       static_cast<double>(iOutPrecision),
        static_cast<double>(iClipPrecision), static_cast<double>(iQuality),
        static_cast<double>(iPitchAndFamily)};
    const std::string face = pszFaceName != nullptr ? pszFaceName : "";
    const HFONT handle = reinterpret_cast<HFONT>(FirstFontHandle + state.fonts.size());
    state.fonts.push_back(FakeFont{handle, values, face, true});
    return handle;
}

// Returns the object the DC had selected, or null for an unknown or deleted font.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    const FakeFont* font = FindFont(h);
    if (h != FakeStockFont() && (font == nullptr || !font->alive)) {
        return nullptr;
    }
    const HGDIOBJ previous = SelectedObject(hdc);
    state.selected[hdc] = h;
    return previous;
}

// Like Windows, refuses an unknown handle and a font still selected into a DC.
BOOL DeleteObject(HGDIOBJ ho) {
    if (ho == FakeStockFont()) {
        return TRUE;
    }
    FakeFont* font = FindFont(ho);
    if (font == nullptr || !font->alive || IsSelectedAnywhere(ho)) {
        return FALSE;
    }
    font->alive = false;
    return TRUE;
}

// Compiles `count` glyph lists into the GL fake from the font the DC has
// selected; the text of the record is that font's face name.
BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase) {
    const HGDIOBJ selected = SelectedObject(hdc);
    const FakeFont* font = FindFont(selected);
    // The opening has just logged the call, without a face to give it.
    CallLog().back().text = font != nullptr ? font->face : "";
    for (DWORD i = 0; i < count; ++i) {
        FakeGlCompileGlyph(listBase + i, static_cast<int>(first + i),
                           reinterpret_cast<std::uintptr_t>(selected));
    }
    return TRUE;
}

} // namespace fake
