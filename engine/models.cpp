#include "engine/models.h"

#include <cstddef>

namespace {

// The tables keep one point or one record per line.
// clang-format off

// ---- Model 0: a 200 x 200 square in the plane x = 0, one face each way.

constexpr int32_t SquareVertices[] = {
    4,
    0, 100,  100,
    0, -100, 100,
    0, -100, -100,
    0, 100,  -100,
};
constexpr int32_t SquareNormals[] = {
    2,
    -100, 0, 0,
    100,  0, 0,
};
constexpr int32_t SquareFaces[] = {
    2,
    1, 0, 1, 2, 3, 0, -1,
    4, 0, 3, 2, 1, 0, -1,
};
constexpr int32_t SquareFaceRefs[] = {0, 0};
constexpr int32_t SquarePolylines[] = {
    1,
    1, 0, 1, 2, 3, 0, -1,
};

// ---- Model 1: a cube of edge 200 centred on the origin.

constexpr int32_t CubeVertices[] = {
    8,
    -100, -100, -100,
    100,  -100, -100,
    100,  100,  -100,
    -100, 100,  -100,
    -100, -100, 100,
    100,  -100, 100,
    100,  100,  100,
    -100, 100,  100,
};
constexpr int32_t CubeNormals[] = {
    6,
    -100, 0,    0,
    0,    100,  0,
    100,  0,    0,
    0,    -100, 0,
    0,    0,    -100,
    0,    0,    100,
};
constexpr int32_t CubeFaces[] = {
    6,
    1, 0, 3, 7, 4, 0, -1,
    2, 2, 6, 7, 3, 2, -1,
    3, 1, 5, 6, 2, 1, -1,
    4, 0, 4, 5, 1, 0, -1,
    5, 1, 2, 3, 0, 1, -1,
    6, 7, 6, 5, 4, 7, -1,
};
constexpr int32_t CubeFaceRefs[] = {0, 2, 1, 0, 1, 7};
// One outline over all twelve edges; 1-5, 2-6 and 3-7 are passed twice.
constexpr int32_t CubePolylines[] = {
    1,
    1, 0, 1, 2, 3, 0, 4, 5, 1, 5, 6, 2, 6, 7, 3, 7, 4, -1,
};

// ---- Model 2: the airplane, nose along +x, right wing +y, fin +z.

constexpr int32_t AirplaneVertices[] = {
    25,
    288,  0,    0,   // nose tip
    144,  -24,  0,   // upper nose ring
    160,  -10,  18,
    160,  10,   18,
    144,  24,   0,
    96,   -32,  0,   // front fuselage section
    80,   -16,  32,
    80,   16,   32,
    96,   32,   0,
    80,   -16,  -32,
    80,   16,   -32,
    0,    -160, -16, // wing tips, front
    0,    160,  -16,
    48,   0,    32,  // fin
    -48,  0,    64,
    -96,  0,    64,
    -128, 0,    32,
    -96,  -160, -16, // wing tips, rear
    -96,  160,  -16,
    -144, -32,  0,   // tail end
    -144, 32,   0,
    -128, -16,  32,
    -128, -16,  -32,
    -128, 16,   32,
    -128, 16,   -32,
};
constexpr int32_t AirplaneNormals[] = {
    26,
    2288,   13729,  8644,
    2282,   0,      16224,
    2288,   -13729, 8644,
    2824,   0,      16139,
    2519,   13788,  8485,
    2335,   -14008, 8171,
    2335,   14008,  -8171,
    2335,   -14008, -8171,
    2491,   0,      -16193,
    11314,  7321,   -9318,
    11314,  -7321,  -9318,
    0,      2032,   16257,
    0,      -2032,  16257,
    0,      -1809,  -16284,
    0,      1809,   -16284,
    0,      0,      -16384,
    -16384, 0,      0,
    -11585, -11585, 0,
    -11585, 11585,  0,
    -13354, 3928,   -8641,
    -13354, -3928,  -8641,
    0,      14654,  7327,
    0,      -14654, 7327,
    0,      0,      16384,
    0,      16384,  0,
    0,      -16384, 0,
};
constexpr int32_t AirplaneFaces[] = {
    26,
    1,  0,  4,  3,  0,  -1,     // upper nose
    2,  0,  3,  2,  0,  -1,
    1,  0,  2,  1,  0,  -1,
    12, 7,  6,  2,  3,  7,  -1, // slope to the fuselage top
    6,  7,  3,  4,  8,  7,  -1, // nose sides
    6,  6,  5,  1,  2,  6,  -1,
    8,  0,  10, 8,  0,  -1,     // lower nose
    8,  0,  5,  9,  0,  -1,
    9,  0,  9,  10, 0,  -1,
    1,  12, 8,  10, 12, -1,     // wing fronts
    1,  11, 9,  5,  11, -1,
    3,  18, 20, 8,  12, 18, -1, // wing tops
    3,  17, 11, 5,  19, 17, -1,
    5,  22, 9,  11, 17, 22, -1, // wing bottoms
    5,  24, 18, 12, 10, 24, -1,
    7,  24, 10, 9,  22, 24, -1, // fuselage bottom
    4,  23, 24, 22, 21, 23, -1, // rear plate
    9,  23, 20, 24, 23, -1,     // tail end
    9,  21, 22, 19, 21, -1,
    7,  18, 24, 20, 18, -1,     // wing rears
    7,  17, 19, 22, 17, -1,
    14, 7,  8,  20, 23, 7,  -1, // fuselage sides
    14, 6,  21, 19, 5,  6,  -1,
    15, 21, 6,  7,  23, 21, -1, // fuselage top
    1,  16, 15, 14, 13, 16, -1, // fin, both sides
    2,  16, 13, 14, 15, 16, -1,
};
constexpr int32_t AirplaneFaceRefs[] = {0,  0,  0,  7,  7,  6,  0,  0,  0,  12, 11, 18, 17,
                                        22, 24, 24, 23, 23, 21, 18, 17, 7,  6,  21, 16, 16};
constexpr int32_t AirplanePolylines[] = {
    7,
    1, 5,  0,  6,  7,  0,  8,  10, 0,  9,  5,  -1,
    1, 1,  2,  3,  4,  -1,
    1, 8,  7,  23, 20, 8,  12, 18, 20, 24, 18, -1,
    1, 12, 10, -1,
    1, 5,  6,  21, 19, 5,  11, 17, 19, 22, 17, -1,
    1, 11, 9,  22, 21, 16, 13, 14, 15, 16, 23, 24, 22, -1,
    1, 24, 10, 9,  -1,
};

// ---- Model 3: the universe axes with their letters, drawn as a wire frame only.

constexpr int32_t AxesVertices[] = {
    16,
    0,   0,   0,
    500, 0,   0,
    0,   500, 0,
    0,   0,   500,
    550, 0,   -50, // X
    650, 0,   50,
    550, 0,   50,
    650, 0,   -50,
    0,   550, 75,  // Y
    0,   600, 0,
    0,   600, -75,
    0,   650, 75,
    0,   -50, 625, // Z
    0,   50,  625,
    0,   -50, 550,
    0,   50,  550,
};
// Never shown filled: the zero normal keeps the one face from ever passing a
// visibility test.
constexpr int32_t AxesNormals[] = {1, 0, 0, 0};
constexpr int32_t AxesFaces[] = {1, 1, 1, 2, 3, -1};
constexpr int32_t AxesFaceRefs[] = {0};
constexpr int32_t AxesPolylines[] = {
    8,
    1, 0,  1,  -1,
    2, 0,  2,  -1,
    4, 0,  3,  -1,
    1, 4,  5,  -1,
    1, 6,  7,  -1,
    2, 8,  9,  10, -1,
    2, 9,  11, -1,
    4, 12, 13, 14, 15, -1,
};
// clang-format on

// ---- Checks on the tables that the renderers rely on without testing.

template <std::size_t N> constexpr bool PointListFits(const int32_t (&list)[N]) {
    return list[0] >= 0 && list[0] <= ModelPointLimit && N == 1 + 3 * std::size_t(list[0]);
}

// A count, then exactly that many records of a colour 0..15, at least
// minIndices vertex indices below vertexCount, and -1; nothing after the last.
template <std::size_t N>
constexpr bool RecordsValid(const int32_t (&list)[N], int32_t vertexCount, int minIndices) {
    std::size_t at = 1;
    for (int32_t record = 0; record < list[0]; ++record) {
        if (at >= N || list[at] < 0 || list[at] > 15) {
            return false;
        }
        ++at;
        int indices = 0;
        for (; at < N && list[at] != -1; ++at, ++indices) {
            if (list[at] < 0 || list[at] >= vertexCount) {
                return false;
            }
        }
        if (at == N || indices < minIndices) {
            return false;
        }
        ++at;
    }
    return at == N;
}

template <std::size_t NV, std::size_t NN, std::size_t NF, std::size_t NR, std::size_t NP>
constexpr bool ModelValid(const int32_t (&vertices)[NV], const int32_t (&normals)[NN],
                          const int32_t (&faces)[NF], const int32_t (&faceRefs)[NR],
                          const int32_t (&polylines)[NP]) {
    if (!PointListFits(vertices) || !PointListFits(normals) || normals[0] != faces[0] ||
        NR != std::size_t(faces[0])) {
        return false;
    }
    for (int32_t ref : faceRefs) {
        if (ref < 0 || ref >= vertices[0]) {
            return false;
        }
    }
    return RecordsValid(faces, vertices[0], 1) && RecordsValid(polylines, vertices[0], 2);
}

static_assert(ModelValid(SquareVertices, SquareNormals, SquareFaces, SquareFaceRefs,
                         SquarePolylines));
static_assert(ModelValid(CubeVertices, CubeNormals, CubeFaces, CubeFaceRefs, CubePolylines));
static_assert(ModelValid(AirplaneVertices, AirplaneNormals, AirplaneFaces, AirplaneFaceRefs,
                         AirplanePolylines));
static_assert(ModelValid(AxesVertices, AxesNormals, AxesFaces, AxesFaceRefs, AxesPolylines));

} // namespace

const Model ModelTable[ModelCount] = {
    {SquareVertices, SquareNormals, SquareFaces, SquareFaceRefs, SquarePolylines},
    {CubeVertices, CubeNormals, CubeFaces, CubeFaceRefs, CubePolylines},
    {AirplaneVertices, AirplaneNormals, AirplaneFaces, AirplaneFaceRefs, AirplanePolylines},
    {AxesVertices, AxesNormals, AxesFaces, AxesFaceRefs, AxesPolylines},
};

const RGBColour FacePalette[16] = {
    {0.0f, 0.0f, 0.0f},    // 0 black
    {0.0f, 0.0f, 1.0f},    // 1 blue
    {0.0f, 1.0f, 0.0f},    // 2 green
    {0.0f, 1.0f, 1.0f},    // 3 cyan
    {1.0f, 0.0f, 0.0f},    // 4 red
    {1.0f, 0.0f, 1.0f},    // 5 magenta
    {0.6f, 0.4f, 0.12f},   // 6 brown
    {0.75f, 0.75f, 0.75f}, // 7 light grey
    {0.25f, 0.25f, 0.25f}, // 8 dark grey
    {0.75f, 0.0f, 0.0f},   // 9 dark red
    {0.0f, 0.75f, 0.0f},   // 10 dark green
    {0.0f, 0.75f, 0.75f},  // 11 dark cyan
    {0.75f, 0.0f, 0.0f},   // 12 dark red, as 9
    {0.75f, 0.0f, 0.75f},  // 13 dark magenta
    {1.0f, 1.0f, 0.0f},    // 14 yellow
    {1.0f, 1.0f, 1.0f},    // 15 white
};
