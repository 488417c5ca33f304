// The glyphs of the one font the program asks for, rasterised when the page
// is built by compat's own desktop font code (fontconfig and FreeType on the
// build machine) and compiled in: the page fetches no font.
#pragma once

#include <cstdint>

namespace compat {

struct BakedGlyph {
    int16_t width;
    int16_t height;
    float xorig;
    float yorig;
    float xmove;
    float ymove;
    uint32_t offset; // into bakedBits: rows bottom first, each padded to 4 bytes
};

struct BakedFont {
    // The request the glyphs answer, as CreateFontA took it.
    const char* face;
    int height;
    int width;
    int weight;
    bool italic;
    // What fontconfig found for it.
    const char* foundFamily;
    uint32_t firstCode;
    uint32_t count;
    const BakedGlyph* glyphs;
    const uint8_t* bits;
};

extern const BakedFont bakedFont;

} // namespace compat
