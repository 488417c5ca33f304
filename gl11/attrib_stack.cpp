// The attribute stack, for the one group the program pushes: GL_LIST_BIT,
// the list base, saved around each line of text. Refused: any other group.
#include "gl11/context.h"

using gl11::Context;

extern "C" {

void glPushAttrib(GLbitfield mask) {
    Context* context = gl11::CurrentOutsidePairs("glPushAttrib");
    if (context == nullptr) {
        return;
    }
    if (mask != GL_LIST_BIT) {
        gl11::Refuse(context, GL_INVALID_VALUE, "glPushAttrib",
                     "mask 0x%x: only GL_LIST_BIT is kept", mask);
        return;
    }
    if (context->attribStack.size() >= static_cast<size_t>(gl11::MaxAttribDepth)) {
        gl11::Refuse(context, GL_STACK_OVERFLOW, "glPushAttrib", "the stack holds %d",
                     gl11::MaxAttribDepth);
        return;
    }
    context->attribStack.push_back(context->listBase);
}

void glPopAttrib(void) {
    Context* context = gl11::CurrentOutsidePairs("glPopAttrib");
    if (context == nullptr) {
        return;
    }
    if (context->attribStack.empty()) {
        gl11::Refuse(context, GL_STACK_UNDERFLOW, "glPopAttrib", "nothing was pushed");
        return;
    }
    context->listBase = context->attribStack.back();
    context->attribStack.pop_back();
}

} // extern "C"
