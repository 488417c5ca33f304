/*
 * Turns model points into screen coordinates and model normals into rotated ones, left in shared
 * arrays that the drawing code reads by index. VertexPass takes each point through TransformPoint
 * and then one projection; NormalPass only rotates, since a direction has no position. Placement
 * must be set before VertexPass runs. Both passes write from index 0 and leave entries past their
 * list's count as they were, so the arrays describe the last model passed through.
 */
#include "engine/pipeline.h"

int32_t currentModel;
Vec3f Placement;
struct ScreenPoints ScreenPoints;
struct ViewPoints ViewPoints;
struct RotatedNormals RotatedNormals;

void ResetPipelineState() {
    currentModel = 0;
    Placement = {};
    ScreenPoints = {};
    ViewPoints = {};
    RotatedNormals = {};
}

namespace {

// One row of M * p in double: the y term first, then x, then z.
double Row(const ModelPoint& p, float xAxis, float yAxis, float zAxis) {
    // Floating-point sums depend on their order, so regrouping these additions could change the
    // last bits of a result.
    return (double(p.y) * yAxis + double(p.x) * xAxis) + double(p.z) * zAxis;
}

// How many entries a pass over a list of this count writes: never more than
// the arrays hold.
int PassLength(int32_t count) {
    // A negative count comes back unchanged, and the passes' loops then run no times.
    return count < PipelineCapacity ? count : PipelineCapacity;
}

ScreenPoint ScaleOrtho(const Vec3f& v, float scale) {
    // Depth, x, plays no part: at scale 0.0025 a y of 100 lands at about 0.25 however far away the
    // point is.
    return ScreenPoint{static_cast<float>(double(v.y) * scale),
                       static_cast<float>(double(v.z) * scale)};
}

} // namespace

// Each component is rounded once, after the placement is added.
Vec3f TransformPoint(const struct UnitVectorFrame& m, const ModelPoint& p) {
    // The frame's axes are the matrix's columns: the point (1, 0, 0) comes out as xAxis plus
    // Placement.
    return Vec3f{static_cast<float>(Row(p, m.xAxis.x, m.yAxis.x, m.zAxis.x) + Placement.x),
                 static_cast<float>(Row(p, m.xAxis.y, m.yAxis.y, m.zAxis.y) + Placement.y),
                 static_cast<float>(Row(p, m.xAxis.z, m.yAxis.z, m.zAxis.z) + Placement.z)};
}

Vec3f RotateVector(const struct UnitVectorFrame& m, const ModelPoint& p) {
    return Vec3f{static_cast<float>(Row(p, m.xAxis.x, m.yAxis.x, m.zAxis.x)),
                 static_cast<float>(Row(p, m.xAxis.y, m.yAxis.y, m.zAxis.y)),
                 static_cast<float>(Row(p, m.xAxis.z, m.yAxis.z, m.zAxis.z))};
}

// Relies on x' > 0, which the built-in models at their placements keep.
ScreenPoint ProjectPerspective(const Vec3f& v) {
    // Dividing by the depth x shrinks what is far: (12, 4, 2) gives (2, 1), and at x = 24 the same
    // y and z give (1, 0.5).
    return ScreenPoint{static_cast<float>(double(v.y) / v.x * PerspectiveScale),
                       static_cast<float>(double(v.z) / v.x * PerspectiveScale)};
}

ScreenPoint ProjectSolidOrtho(const Vec3f& v) {
    return ScaleOrtho(v, SolidOrthoScale);
}

ScreenPoint ProjectWireOrtho(const Vec3f& v) {
    return ScaleOrtho(v, WireOrthoScale);
}

void VertexPass(const struct UnitVectorFrame& frame, const int32_t* vertices, Projection projection,
                bool storeViewPoints) {
    ScreenPoint (*project)(const Vec3f&) = ProjectPerspective;
    switch (projection) {
    case Projection::Perspective:
        project = ProjectPerspective;
        break;
    case Projection::SolidOrtho:
        project = ProjectSolidOrtho;
        break;
    case Projection::WireOrtho:
        project = ProjectWireOrtho;
        break;
    }
    const int n = PassLength(vertices[0]);
    for (int i = 0; i < n; ++i) {
        const Vec3f v = TransformPoint(frame, ListPoint(vertices, i));
        // The perspective face test in DrawFaces reads these points; without the flag they keep an
        // earlier pass's values.
        if (storeViewPoints) {
            ViewPoints.x[i] = v.x;
            ViewPoints.y[i] = v.y;
            ViewPoints.z[i] = v.z;
        }
        const ScreenPoint s = project(v);
        ScreenPoints.screenX[i] = s.x;
        ScreenPoints.screenY[i] = s.y;
    }
}

void NormalPass(const struct UnitVectorFrame& frame, const int32_t* normals) {
    const int n = PassLength(normals[0]);
    for (int i = 0; i < n; ++i) {
        const Vec3f v = RotateVector(frame, ListPoint(normals, i));
        RotatedNormals.x[i] = v.x;
        RotatedNormals.y[i] = v.y;
        RotatedNormals.z[i] = v.z;
    }
}
