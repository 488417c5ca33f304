// Glyphs on the desktop: the face fontconfig finds for a font request, and
// FreeType's 1-bit glyphs compiled into glBitmap display lists.
// Refuses: glyph lists where FreeType cannot start, fontconfig finds no
// font or font file, FreeType cannot open it, or the face cannot be drawn
// at the height asked for.
#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "compat/sdl/glyph_runs.h"
#include "compat/sdl/objects.h"
#include "compat/core/refuse.h"

namespace compat {

namespace {

// Far beyond any text on a screen, and small enough that one glyph's bitmap
// stays small.
constexpr double LargestEm = 2048.0;
// What a font request of height 0 gets: about 12 points on a 96 dpi screen.
constexpr double DefaultEm = 16.0;

// fontconfig reads its configuration and font caches when first used, some
// milliseconds; they are read on a thread of their own while the window and
// its GL context are made (see PrepareFonts), and waited for before
// fontconfig is used here.
std::thread fontconfigLoad;

void AwaitFontconfigLoad() {
    if (fontconfigLoad.joinable()) {
        fontconfigLoad.join();
    }
}

// At exit, once: what fontconfig loaded, whether or not a font was made.
void FinishFontconfig() {
    static bool finished = false;
    if (!finished) {
        finished = true;
        FcFini();
    }
}

FT_Library Library() {
    static FT_Library library = nullptr;
    static bool tried = false;
    AwaitFontconfigLoad();
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
        } else {
            atexit([] {
                FT_Done_FreeType(library);
                FinishFontconfig();
            });
        }
    }
    return library;
}

const char* GenericFamily(DWORD pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return "serif";
    case FF_SWISS:
        return "sans-serif";
    case FF_MODERN:
        return "monospace";
    case FF_SCRIPT:
        return "cursive";
    case FF_DECORATIVE:
        return "fantasy";
    default:
        return (pitchAndFamily & 0x03) == FIXED_PITCH ? "monospace" : nullptr;
    }
}

// The installed face closest to the request; a missing face gets its
// metric-compatible stand-in through fontconfig's aliases. Null, with the
// reason told, when there is none.
FT_Face OpenFace(const Font& font) {
    FT_Library library = Library();
    if (library == nullptr) {
        Refuse("wglUseFontBitmapsA", "FreeType cannot start");
        return nullptr;
    }
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        Refuse("wglUseFontBitmapsA", "out of memory");
        return nullptr;
    }
    if (font.face[0] != '\0') {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.face));
    }
    if (const char* generic = GenericFamily(font.pitchAndFamily)) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    }
    if (font.weight > 0) {
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(font.weight));
    }
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if ((font.pitchAndFamily & 0x03) == FIXED_PITCH) {
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    }
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        Refuse("wglUseFontBitmapsA",
               "no text can be drawn: fontconfig finds no font for \"%s\" (no font installed?)",
               font.face);
        return nullptr;
    }
    FcChar8* file = nullptr;
    int index = 0;
    FT_Face face = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) {
            Refuse("wglUseFontBitmapsA", "no text can be drawn: FreeType cannot open %s", file);
            face = nullptr;
        }
    } else {
        Refuse("wglUseFontBitmapsA",
               "no text can be drawn: fontconfig names no font file for \"%s\" (no font "
               "installed?)",
               font.face);
    }
    FcPatternDestroy(match);
    return face;
}

// A negative height is the em (character) height, a positive one the cell
// height, which Windows measures as the face's ascent plus descent.
bool SizeFace(FT_Face face, const Font& font) {
    if (!FT_IS_SCALABLE(face)) {
        return false;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double em = face->units_per_EM;
    double emPixels = DefaultEm;
    if (font.height < 0) {
        emPixels = -static_cast<double>(font.height);
    } else if (font.height > 0) {
        double cell = face->ascender - face->descender;
        if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
            cell = os2->usWinAscent + os2->usWinDescent;
        }
        emPixels = font.height * em / cell;
    }
    // A width is the average character width.
    double widthPixels = 0.0;
    if (font.width > 0 && os2 != nullptr && os2->xAvgCharWidth > 0) {
        widthPixels = font.width * em / os2->xAvgCharWidth;
    }
    if (emPixels > LargestEm || widthPixels > LargestEm) {
        return false;
    }
    return FT_Set_Char_Size(face, std::lround(widthPixels * 64.0), std::lround(emPixels * 64.0), 72,
                            72) == 0;
}

// One glyph: its bitmap drawn at the raster position, which then moves on by
// the glyph's advance. Its rows go on the end of `bits`.
GlyphBitmap RenderGlyph(FT_Face face, DWORD code, std::vector<GLubyte>* bits) {
    // A glyph with no pixels is one blank pixel: Mesa 22.3 does not move the
    // raster position for an empty bitmap in a display list.
    GlyphBitmap made = {1, 1, 0.0f, 0.0f, 0.0f, bits->size()};
    // ANSI text is Latin-1 here; a missing glyph draws the face's own box.
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        made.xmove = static_cast<float>((slot->advance.x + 32) >> 6);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO && bitmap.buffer != nullptr &&
            bitmap.width > 0 && bitmap.rows > 0) {
            made.width = static_cast<GLsizei>(bitmap.width);
            made.rows = static_cast<GLsizei>(bitmap.rows);
            made.xorig = -static_cast<float>(slot->bitmap_left);
            made.yorig = static_cast<float>(made.rows) - static_cast<float>(slot->bitmap_top);
            // Rows padded to 4 bytes, GL's default unpack alignment.
            const size_t usedBytes = (bitmap.width + 7) / 8;
            const size_t rowBytes = (usedBytes + 3) / 4 * 4;
            const size_t pitch = static_cast<size_t>(std::abs(bitmap.pitch));
            bits->resize(made.bits + rowBytes * bitmap.rows);
            // FreeType's rows run top down, glBitmap's bottom up.
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const unsigned fromTop = bitmap.pitch >= 0 ? row : bitmap.rows - 1 - row;
                memcpy(bits->data() + made.bits + (bitmap.rows - 1 - row) * rowBytes,
                       bitmap.buffer + fromTop * pitch, usedBytes);
            }
            return made;
        }
    }
    bits->resize(bits->size() + 4); // one padded row
    return made;
}

// The glyphs last rendered, for the same request again: a full-screen
// toggle makes its font's lists anew in a new context, and rendering them
// (fontconfig's match, FreeType's face and every glyph) is most of that work.
struct RenderedGlyphs {
    Font font; // the request, as far as it shapes the glyphs
    DWORD first;
    DWORD count;
    std::vector<GlyphBitmap> glyphs;
    std::vector<GLubyte> bits;
};
RenderedGlyphs lastRendered = {};

bool RenderedBefore(const Font& font, DWORD first, DWORD count) {
    const Font& last = lastRendered.font;
    return !lastRendered.glyphs.empty() && lastRendered.first == first &&
           lastRendered.count == count && last.height == font.height && last.width == font.width &&
           last.weight == font.weight && last.italic == font.italic &&
           last.charSet == font.charSet && last.pitchAndFamily == font.pitchAndFamily &&
           strcmp(last.face, font.face) == 0;
}

// Renders glyphs first .. first + count - 1 of the font into lastRendered.
bool Render(const Font& font, DWORD first, DWORD count) {
    FT_Face face = OpenFace(font);
    if (face == nullptr) {
        return false;
    }
    if (!SizeFace(face, font)) {
        Refuse("wglUseFontBitmapsA", "%s cannot be drawn at that size",
               face->family_name != nullptr ? face->family_name : "the face");
        FT_Done_Face(face);
        return false;
    }
    RenderedGlyphs made = {font, first, count, {}, {}};
    for (DWORD i = 0; i < count; ++i) {
        made.glyphs.push_back(RenderGlyph(face, first + i, &made.bits));
    }
    FT_Done_Face(face);
    lastRendered = std::move(made);
    return true;
}

} // namespace

void PrepareFonts() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    try {
        fontconfigLoad = std::thread([] { FcInit(); });
        atexit([] {
            AwaitFontconfigLoad();
            FinishFontconfig();
        });
    } catch (const std::system_error&) {
        // No thread: fontconfig loads on first use instead.
    }
}

void FinishPreparingFonts() {
    AwaitFontconfigLoad();
}

bool CompileGlyphLists(const Font& font, DWORD first, DWORD count, DWORD listBase) {
    if (!RenderedBefore(font, first, count) && !Render(font, first, count)) {
        return false;
    }
    // The caller's pixel store state is put back afterwards.
    const UnpackState saved = SetGlyphUnpack();
    for (DWORD i = 0; i < count; ++i) {
        glNewList(listBase + i, GL_COMPILE);
        DrawGlyph(lastRendered.glyphs[i], lastRendered.bits.data());
        glEndList();
    }
    RestoreUnpack(saved);
    KeepGlyphRange(listBase, lastRendered.glyphs, lastRendered.bits);
    return true;
}

} // namespace compat
