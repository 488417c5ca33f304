// Fonts with no display: the core keeps the font objects; there are no
// glyphs to draw with, so wglUseFontBitmapsA's lists are left as GL has
// them (side.h).
// Refuses nothing: the core checks the request (fonts.cpp).
#include "compat/null/objects.h"

namespace compat {

bool CompileGlyphLists(const Font&, DWORD, DWORD, DWORD) {
    return true;
}

} // namespace compat
