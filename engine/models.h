// The built-in models and the face palette, as constant integer lists.
#pragma once

#include <cstdint>

struct ModelPoint {
    int32_t x;
    int32_t y;
    int32_t z;
};

// The markers of the record lists: the end of a face or polyline record, and
// (in place of a polyline's colour) the end of the whole list.
constexpr int32_t RecordEnd = -1;
constexpr int32_t ListEnd = -2;

// Five lists of signed 32-bit integers. vertices and normals: a count, then
// the points. faces: a count, then records of a colour, vertex indices, -1.
// faceRefs: one vertex index per face, no count. polylines: a count, then
// records of a colour (or -2 to stop), two or more vertex indices, -1.
struct Model {
    const int32_t* vertices;
    const int32_t* normals;
    const int32_t* faces;
    const int32_t* faceRefs;
    const int32_t* polylines;
};

struct RGBColour {
    float red;
    float green;
    float blue;
};

constexpr int SquareModel = 0;
constexpr int CubeModel = 1;
constexpr int AirplaneModel = 2;
constexpr int AxesModel = 3;
constexpr int ModelCount = 4;

// No list of points holds more than this: the vertex pipeline's arrays are
// made this long.
constexpr int ModelPointLimit = 100;

extern const Model ModelTable[ModelCount];
extern const RGBColour FacePalette[16];

// Point i of a vertices or normals list.
inline ModelPoint ListPoint(const int32_t* list, int i) {
    const int32_t* p = list + 1 + 3 * i;
    return ModelPoint{p[0], p[1], p[2]};
}
