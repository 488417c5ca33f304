#include "platform/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

GLuint fontBase = 0;

namespace {

// One list per character code from space to 127.
constexpr GLsizei GlyphCount = 96;
constexpr GLuint FirstGlyph = 32;

// The text grid, in the coordinates of the callers' 12-units-deep transform.
constexpr float ColumnStep = 0.16666667f;
constexpr float RowStep = 0.41666666f;
constexpr double ColumnZeroX = -6.5;
constexpr double RowZeroY = 5.5;

// One formatted line: at most 255 characters and the NUL.
char lineBuffer[256];

} // namespace

void ResetTextState() {
    fontBase = 0;
    lineBuffer[0] = '\0';
}

void BuildTextFont(HDC deviceContext) {
    fontBase = glGenLists(GlyphCount);
    const HFONT font = CreateFontA(-18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, "Times New Roman");
    const HGDIOBJ previous = SelectObject(deviceContext, font);
    wglUseFontBitmapsA(deviceContext, FirstGlyph, GlyphCount, fontBase);
    // The lists hold their own bitmaps: give the DC its font back and free
    // ours, or every reopen of the window would leak one.
    SelectObject(deviceContext, previous);
    DeleteObject(font);
}

void FreeTextFont() {
    glDeleteLists(fontBase, GlyphCount);
}

void SetTextCursor(int32_t column, int32_t row) {
    const float x = static_cast<float>(column * static_cast<double>(ColumnStep) + ColumnZeroX);
    const float y = static_cast<float>(RowZeroY - row * static_cast<double>(RowStep));
    glRasterPos2f(x, y);
}

void PrintText(const char* format, ...) {
    if (format == nullptr) {
        return;
    }
    // A longer line is cut to what the buffer holds.
    va_list values;
    va_start(values, format);
    if (std::vsnprintf(lineBuffer, sizeof lineBuffer, format, values) < 0) {
        lineBuffer[0] = '\0';
    }
    va_end(values);

    glPushAttrib(GL_LIST_BIT);
    glListBase(fontBase - FirstGlyph);
    glCallLists(static_cast<GLsizei>(std::strlen(lineBuffer)), GL_UNSIGNED_BYTE, lineBuffer);
    glPopAttrib();
}
