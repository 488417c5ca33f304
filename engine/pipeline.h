// The vertex pipeline: placement, the two transforms, the three projections
// and the per-frame arrays that the renderers draw from.
#pragma once

#include <cstdint>

#include "engine/frame.h"
#include "engine/models.h"

constexpr int PipelineCapacity = ModelPointLimit;

extern int32_t currentModel;
extern Vec3f Placement;

constexpr float PerspectiveScale = 6.0f;
constexpr float SolidOrthoScale = static_cast<float>(1.0 / 150.0);
constexpr float WireOrthoScale = 0.0025f;

extern struct ScreenPoints {
    float screenX[PipelineCapacity];
    float screenY[PipelineCapacity];
} ScreenPoints;

extern struct ViewPoints {
    float x[PipelineCapacity];
    float y[PipelineCapacity];
    float z[PipelineCapacity];
} ViewPoints;

extern struct RotatedNormals {
    float x[PipelineCapacity];
    float y[PipelineCapacity];
    float z[PipelineCapacity];
} RotatedNormals;

// The model, the placement and the per-frame arrays as the program starts:
// all zero.
void ResetPipelineState();

// M * p + Placement, and M * p, in double precision, each component rounded
// once, M being the frame given: the orientation, or another one an overlay
// draws.
Vec3f TransformPoint(const struct UnitVectorFrame& frame, const ModelPoint& p);
Vec3f RotateVector(const struct UnitVectorFrame& frame, const ModelPoint& p);

struct ScreenPoint {
    float x;
    float y;
};
ScreenPoint ProjectPerspective(const Vec3f& v);
ScreenPoint ProjectSolidOrtho(const Vec3f& v);
ScreenPoint ProjectWireOrtho(const Vec3f& v);

enum class Projection { Perspective, SolidOrtho, WireOrtho };

// Transforms by the frame and projects every vertex of a vertices list (a
// count, then the points) into ScreenPoints (and, when asked, ViewPoints).
// Stops at the arrays' capacity.
void VertexPass(const struct UnitVectorFrame& frame, const int32_t* vertices, Projection projection,
                bool storeViewPoints);

// Turns every normal of a normals list (a count, then the points) by the
// frame into RotatedNormals. Stops at the arrays' capacity.
void NormalPass(const struct UnitVectorFrame& frame, const int32_t* normals);

// The current model's row of ModelTable.
inline const Model& CurrentModel() {
    return ModelTable[currentModel];
}
