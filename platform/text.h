// Bitmap text: 96 glyph display lists from a system font, placed on a grid.
#pragma once

#include <cstdint>

#include "platform/gl.h"

extern GLuint fontBase;

// No glyph lists, as the program starts.
void ResetTextState();

void BuildTextFont(HDC deviceContext);
void FreeTextFont();
// The modelview matrix on the plane twelve units in front of the eye, the
// plane the text grid is laid out for: every caller that prints starts here.
// Inline, so the glyph baker, which builds this unit alone, needs no
// matrix calls.
inline void StartTextPlane() {
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -12.0f);
}

void SetTextCursor(int32_t column, int32_t row);
void PrintText(const char* format, ...);
