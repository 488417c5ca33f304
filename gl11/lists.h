// What the files of the glyph lists ask of each other: the atlas their
// bitmaps live in, a bitmap drawn at the raster position, the names of one
// glCallLists walked, and the runs of text remembered as drawn.
#pragma once

#include "gl11/context.h"

namespace gl11 {

// atlas.cpp: the bitmap with its pixels given a place in the atlas (atlasX
// -1 when it has none or the atlas is full: it then only moves).
Bitmap PlaceBitmap(Context* context, GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
                   GLfloat xmove, GLfloat ymove, const GLubyte* bits);
// Glyph lists come and go together; once none is left, so is the space.
void FreeAtlasIfUnused(Context* context);

// raster.cpp: the bitmap's quad queued at the raster position, which then
// moves on by the bitmap's move.
void DrawBitmap(Context* context, const Bitmap& bitmap);

// call_lists.cpp: every list named, from the list base, drawn in order.
void CallLists(Context* context, GLsizei n, const GLubyte* names);

// drawn_runs.cpp: the names drawn as a run drawn before with the same start
// was, from its quads, or drawn anew and remembered.
void CallRemembered(Context* context, GLsizei n, const GLubyte* names);
// What the remembered runs drew no longer holds (a list changed): they are
// forgotten, and the device's store of them emptied.
void ForgetDrawnRuns(Context* context);

} // namespace gl11
