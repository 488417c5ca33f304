/*
 * Draws a model's polylines by projecting all its vertices into ScreenPoints, then walking the
 * records and looking up each corner there by index. Placement has to be final before
 * DrawPolylines, because its VertexPass adds it to every vertex.
 */
#include "engine/wireframe.h"

#include "engine/drawing_plane.h"
#include "platform/gl.h"

void DrawSegment(ScreenPoint a, ScreenPoint b) {
    glBegin(GL_LINES);
    glVertex2f(a.x, a.y);
    glVertex2f(b.x, b.y);
    glEnd();
}

void DrawPolylines(const struct UnitVectorFrame& frame, const Model& model, Projection projection,
                   const RGBColour* colour, SegmentRoutine segment) {
    VertexPass(frame, model.vertices, projection, false);
    const int32_t count = model.polylines[0];
    const int32_t* word = model.polylines + 1;
    for (int32_t record = 0; record < count; ++record) {
        // A record is a colour index, vertex indices and RecordEnd: 4, 0, 1, 2, RecordEnd draws
        // 0-1 and 1-2 in colour 4.
        const int32_t colourIndex = *word++;
        // ListEnd stops the walk even if the count promises more records.
        if (colourIndex == ListEnd) {
            return;
        }
        const RGBColour& shown = colour != nullptr ? *colour : FacePalette[colourIndex];
        glColor3f(shown.red, shown.green, shown.blue);
        // Each record needs at least one vertex index here; one alone draws nothing.
        int32_t start = *word++;
        for (int32_t end = *word++; end != RecordEnd; end = *word++) {
            segment(ScreenPoint{ScreenPoints.screenX[start], ScreenPoints.screenY[start]},
                    ScreenPoint{ScreenPoints.screenX[end], ScreenPoints.screenY[end]});
            start = end;
        }
    }
}

int DrawWirePerspective() {
    StartDrawingPlane();
    CentrePlacement();
    DrawPolylines(UnitVectorFrame, CurrentModel(), Projection::Perspective);
    return 0;
}

// The caller (the Instructions screen) has set the model and the whole placement.
int DrawWireOrtho() {
    StartDrawingPlane();
    DrawPolylines(UnitVectorFrame, CurrentModel(), Projection::WireOrtho);
    return 0;
}
