// Display lists: their names (glGenLists, glDeleteLists) and their
// compiling (glNewList, glBitmap, glEndList). A list holds bitmaps only,
// which is all a glyph list is; each bitmap's pixels go to the atlas as it
// is compiled. Refused: GL_COMPILE_AND_EXECUTE (lists are compiled, then
// called), glBitmap outside a list (only lists have a place in the atlas),
// and every other call while a list is compiled.
#include "gl11/lists.h"

using gl11::Context;

extern "C" {

GLuint glGenLists(GLsizei range) {
    Context* context = gl11::CurrentOutsidePairs("glGenLists");
    if (context == nullptr) {
        return 0;
    }
    if (range < 0) {
        gl11::Refuse(context, GL_INVALID_VALUE, "glGenLists", "a negative range, %d", range);
        return 0;
    }
    if (range == 0) {
        return 0;
    }
    // Names are never handed out twice, so every range is unused.
    gl11::ForgetDrawnRuns(context);
    const GLuint first = context->nextList;
    context->nextList += static_cast<GLuint>(range);
    for (GLsizei i = 0; i < range; ++i) {
        context->lists[first + static_cast<GLuint>(i)] = gl11::DisplayList{};
    }
    return first;
}

void glDeleteLists(GLuint list, GLsizei range) {
    Context* context = gl11::CurrentOutsidePairs("glDeleteLists");
    if (context == nullptr) {
        return;
    }
    if (range < 0) {
        gl11::Refuse(context, GL_INVALID_VALUE, "glDeleteLists", "a negative range, %d", range);
        return;
    }
    gl11::ForgetDrawnRuns(context);
    for (GLsizei i = 0; i < range; ++i) {
        context->lists.erase(list + static_cast<GLuint>(i));
    }
    gl11::FreeAtlasIfUnused(context);
}

void glNewList(GLuint list, GLenum mode) {
    Context* context = gl11::CurrentOutsidePairs("glNewList");
    if (context == nullptr) {
        return;
    }
    if (list == 0) {
        gl11::Refuse(context, GL_INVALID_VALUE, "glNewList", "list 0 is no list's name");
        return;
    }
    if (mode != GL_COMPILE) {
        gl11::Refuse(context, GL_INVALID_ENUM, "glNewList", "mode 0x%x: only GL_COMPILE is kept",
                     mode);
        return;
    }
    context->compiling = true;
    context->compilingName = list;
    context->compiled = gl11::DisplayList{};
}

void glEndList(void) {
    Context* context = gl11::Current();
    if (context == nullptr || !context->compiling) {
        gl11::Refuse(context, GL_INVALID_OPERATION, "glEndList", "no glNewList to end");
        return;
    }
    context->compiling = false;
    gl11::ForgetDrawnRuns(context);
    if (context->compilingName >= context->nextList) {
        context->nextList = context->compilingName + 1;
    }
    context->lists[context->compilingName] = context->compiled;
    context->compiled = gl11::DisplayList{};
}

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
              GLfloat ymove, const GLubyte* bitmap) {
    Context* context = gl11::Current();
    if (context == nullptr || !context->compiling) {
        gl11::Refuse(context, GL_INVALID_OPERATION, "glBitmap",
                     "a bitmap is drawn from a display list only");
        return;
    }
    if (width < 0 || height < 0) {
        gl11::Refuse(context, GL_INVALID_VALUE, "glBitmap", "a negative size, %d x %d", width,
                     height);
        return;
    }
    context->compiled.bitmaps.push_back(
        gl11::PlaceBitmap(context, width, height, xorig, yorig, xmove, ymove, bitmap));
}

} // extern "C"
