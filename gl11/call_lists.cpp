// Calling lists: glListBase and glCallLists, each name one byte from the
// list base, as text is drawn. Refused: names of any type but
// GL_UNSIGNED_BYTE.
#include "gl11/lists.h"

namespace gl11 {

void CallLists(Context* context, GLsizei n, const GLubyte* names) {
    for (GLsizei i = 0; i < n; ++i) {
        const auto found = context->lists.find(context->listBase + names[i]);
        if (found == context->lists.end()) {
            continue; // a name with no list does nothing
        }
        for (const Bitmap& bitmap : found->second.bitmaps) {
            DrawBitmap(context, bitmap);
        }
    }
}

} // namespace gl11

using gl11::Context;

extern "C" {

void glListBase(GLuint base) {
    Context* context = gl11::CurrentOutsidePairs("glListBase");
    if (context == nullptr) {
        return;
    }
    context->listBase = base;
}

void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    Context* context = gl11::CurrentOutsidePairs("glCallLists");
    if (context == nullptr) {
        return;
    }
    if (n < 0) {
        gl11::Refuse(context, GL_INVALID_VALUE, "glCallLists", "a negative count, %d", n);
        return;
    }
    if (type != GL_UNSIGNED_BYTE) {
        gl11::Refuse(context, GL_INVALID_ENUM, "glCallLists",
                     "type 0x%x: only GL_UNSIGNED_BYTE names are called", type);
        return;
    }
    // An invalid raster position draws nothing and stays put.
    if (n == 0 || lists == nullptr || !context->rasterValid) {
        return;
    }
    gl11::CallRemembered(context, n, static_cast<const GLubyte*>(lists));
}

} // extern "C"
