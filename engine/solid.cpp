#include "engine/solid.h"

#include "engine/drawing_plane.h"
#include "platform/gl.h"

namespace {

// Zero counts as hidden: an edge-on face and a zero normal are never drawn.
bool FaceVisible(const Model& model, int32_t face, Projection projection) {
    if (projection != Projection::Perspective) {
        return RotatedNormals.x[face] < 0.0f;
    }
    // The products of the stored floats are exact in double; summing z, then
    // y, then x keeps the sign of nearly edge-on faces the same on every build.
    const int32_t r = model.faceRefs[face];
    const double dot = double(ViewPoints.z[r]) * RotatedNormals.z[face] +
                       double(ViewPoints.y[r]) * RotatedNormals.y[face] +
                       double(ViewPoints.x[r]) * RotatedNormals.x[face];
    return dot < 0.0;
}

int DrawSolid(Projection projection) {
    StartDrawingPlane();
    CentrePlacement();
    DrawFaces(UnitVectorFrame, CurrentModel(), projection);
    return 0;
}

} // namespace

void DrawFaces(const struct UnitVectorFrame& frame, const Model& model, Projection projection) {
    VertexPass(frame, model.vertices, projection, projection == Projection::Perspective);
    NormalPass(frame, model.normals);
    const int32_t count = model.faces[0];
    const int32_t* word = model.faces + 1;
    for (int32_t face = 0; face < count; ++face) {
        const int32_t colourIndex = *word++;
        if (FaceVisible(model, face, projection)) {
            const RGBColour& colour = FacePalette[colourIndex];
            glColor3f(colour.red, colour.green, colour.blue);
            glBegin(GL_POLYGON);
            // The closing repeat of the first corner is sent like the others.
            for (; *word != RecordEnd; ++word) {
                glVertex2f(ScreenPoints.screenX[*word], ScreenPoints.screenY[*word]);
            }
            glEnd();
        } else {
            while (*word != RecordEnd) {
                ++word;
            }
        }
        ++word;
    }
}

int DrawSolidOrtho() {
    return DrawSolid(Projection::SolidOrtho);
}

int DrawSolidPerspective() {
    return DrawSolid(Projection::Perspective);
}
