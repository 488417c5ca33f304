// Bitmap text: 96 glyph display lists from a system font, placed on a grid.
#pragma once

#include <cstdint>

#include "platform/gl.h"

extern GLuint fontBase;

// No glyph lists, as the program starts.
void ResetTextState();

void BuildTextFont(HDC deviceContext);
void FreeTextFont();
void SetTextCursor(int32_t column, int32_t row);
void PrintText(const char* format, ...);
