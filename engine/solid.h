// Filled faces, back faces removed by their stored normals, painted in list order.
#pragma once

#include "engine/models.h"
#include "engine/pipeline.h"

int DrawSolidOrtho();
int DrawSolidPerspective();

// Both routines after their setup, over any model at any frame: projects every vertex,
// turns every normal and paints each face that turns towards the viewer.
// The perspective projection tests faces against the eye at the origin,
// the orthographic ones against a viewer infinitely far down +x.
void DrawFaces(const struct UnitVectorFrame& frame, const Model& model, Projection projection);
