// Runs of text remembered as drawn. Every frame draws the same lines the
// same way, so a glCallLists with the same names from the same start (list
// base, raster position and colour, viewport) as one drawn before gives that
// run's quads without walking the lists; drawn again, they are kept on the
// device and drawn from there, the runs of a screen in one draw.
#include "gl11/lists.h"

namespace gl11 {
namespace {

bool SameStart(const DrawnRun& run, const Context* context, const GLubyte* names, size_t count) {
    if (run.listBase != context->listBase || run.names.size() != count ||
        run.rasterX != context->rasterX || run.rasterY != context->rasterY) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (run.rasterColour[i] != context->rasterColour[i]) {
            return false;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (run.viewport[i] != context->viewport[i]) {
            return false;
        }
    }
    return run.names.compare(0, count, reinterpret_cast<const char*>(names), count) == 0;
}

void DrawAgain(Context* context, DrawnRun& run) {
    const int count = static_cast<int>(run.quads.size());
    // From now on from the device's copy, which the runs drawn next to it in
    // the same order extend into one draw. (The store only grows until it is
    // emptied, and it is emptied only once nothing waits to be drawn from it.)
    if (count > 0 && run.stored < 0) {
        run.stored = DeviceStore(context->device, run.quads.data(), count);
    }
    if (run.stored >= 0) {
        QueueStored(context, run.stored, count);
    } else if (count > 0) {
        Queue(context, Primitive::Triangles, run.quads.data(), count);
    }
    context->rasterX = run.endX;
    context->rasterY = run.endY;
}

} // namespace

void CallRemembered(Context* context, GLsizei n, const GLubyte* names) {
    const size_t count = static_cast<size_t>(n);
    for (DrawnRun& run : context->drawnRuns) {
        if (SameStart(run, context, names, count)) {
            DrawAgain(context, run);
            return;
        }
    }
    DrawnRun run{};
    run.stored = -1;
    run.listBase = context->listBase;
    run.names.assign(reinterpret_cast<const char*>(names), count);
    run.rasterX = context->rasterX;
    run.rasterY = context->rasterY;
    for (int i = 0; i < 3; ++i) {
        run.rasterColour[i] = context->rasterColour[i];
    }
    for (int i = 0; i < 4; ++i) {
        run.viewport[i] = context->viewport[i];
    }
    // The quads go to the end of the triangles waiting.
    Queue(context, Primitive::Triangles, nullptr, 0);
    const size_t first = context->pending.size();
    CallLists(context, n, names);
    run.quads.assign(context->pending.begin() + static_cast<std::ptrdiff_t>(first),
                     context->pending.end());
    run.endX = context->rasterX;
    run.endY = context->rasterY;
    if (context->drawnRuns.size() >= MaxDrawnRuns) {
        ForgetDrawnRuns(context);
    }
    context->drawnRuns.push_back(std::move(run));
}

void ForgetDrawnRuns(Context* context) {
    // What waits to be drawn from the store is drawn before it fills again.
    Flush(context);
    DeviceEmptyStore(context->device);
    context->drawnRuns.clear();
}

} // namespace gl11
