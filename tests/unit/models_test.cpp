/*
 * Checks the model lists in ModelTable and the colours in FacePalette as plain data, with nothing
 * drawn. WalkRecords unpacks a face or polyline list into colours and index records, which the
 * tests then compare with the vertex, normal and reference lists. One test holds every model to
 * the common rules, and the others pin down details of single models. Counts and index ranges are
 * checked before the geometry that depends on them. The tests change no shared state, so they can
 * run in any order.
 */
#include "engine/models.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/pipeline.h"

namespace {

using Record = std::vector<int32_t>; // the vertex indices of one face or polyline
using Edge = std::pair<int32_t, int32_t>;

// The two vectors run in parallel, colour i belonging to record i. After a walk that broke off,
// `colours` has one entry more, because a colour is stored before its record is known to be
// closed.
struct Walked {
    std::vector<int32_t> colours;
    std::vector<Record> records;
};

// Walks a count-prefixed list of records, each a colour, indices and -1.
// Stops at the first record that does not end within `limit` entries.
Walked WalkRecords(const int32_t* list, int limit = 64) {
    Walked walked;
    // Entry 0 is the number of records. In {1, 1, 1, 2, 3, -1} there is one record, of colour 1,
    // with the indices 1, 2 and 3.
    const int32_t* at = list + 1;
    for (int32_t r = 0; r < list[0]; ++r) {
        walked.colours.push_back(*at++);
        Record record;
        // The limit keeps a list without its -1 from sending the walk far past its end.
        while (*at != -1 && static_cast<int>(record.size()) < limit) {
            record.push_back(*at++);
        }
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. The walk stops by hand, and callers notice the short result by comparing the
        // record count with the list's own.
        EXPECT_EQ(*at, -1) << "record " << r << " is not closed by -1";
        if (*at != -1) {
            break;
        }
        ++at;
        walked.records.push_back(record);
    }
    return walked;
}

ModelPoint Minus(const ModelPoint& a, const ModelPoint& b) {
    return ModelPoint{a.x - b.x, a.y - b.y, a.z - b.z};
}

// The first factor of each product is widened, so both the products and the sum are worked out in
// double and large normals can't overflow an integer.
double Dot(const ModelPoint& a, const ModelPoint& b) {
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

// Unlike Dot, this multiplies in the coordinates' own type, so it is meant for short vectors such
// as the edges of a face.
ModelPoint Cross(const ModelPoint& a, const ModelPoint& b) {
    return ModelPoint{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Returns the distinct edges and counts all segments in `total`; the difference between the two is
// the number of repeats. A record of k indices gives k - 1 segments.
std::set<Edge> Segments(const Walked& polylines, int* total) {
    std::set<Edge> distinct;
    *total = 0;
    for (const Record& r : polylines.records) {
        for (std::size_t i = 1; i < r.size(); ++i) {
            // Putting the smaller index first makes 5-1 and 1-5 the same edge, whichever way the
            // line is drawn.
            distinct.insert(std::minmax(r[i - 1], r[i]));
            ++*total;
        }
    }
    return distinct;
}

// What is expected of one model. The last three fields choose and tune the geometry checks, which
// don't apply to a model with an open face.
struct ModelCase {
    const char* name;
    int index;
    int32_t vertexCount;
    double normalLength; // 0: the single zero normal
    bool closedFaces;    // first index repeated last; faceRef = first vertex; normals fit
    int winding;         // sign of (edge x next edge) . normal; 0: not checked
};

// Seen from its normal's side a Square or Cube face runs counter-clockwise on
// the screen, an Airplane face clockwise; the universe axes are left-handed.
const ModelCase ModelCases[] = {
    {"Square", SquareModel, 4, 100, true, -1},
    {"Cube", CubeModel, 8, 100, true, -1},
    {"Airplane", AirplaneModel, 25, 16384, true, +1},
    {"Axes", AxesModel, 16, 0, false, 0},
};

// Everything the renderers take on trust, for every model.
TEST(ModelsTest, EveryListWalksAndKeepsTheRenderersInvariants) {
    for (const ModelCase& c : ModelCases) {
        SCOPED_TRACE(c.name);
        const Model& m = ModelTable[c.index];
        const int32_t n = m.vertices[0];
        // Asserted first, because every index below is checked against n and then used to read the
        // vertex list.
        ASSERT_EQ(n, c.vertexCount);
        ASSERT_LE(n, PipelineCapacity);
        ASSERT_LE(m.normals[0], PipelineCapacity);

        const Walked faces = WalkRecords(m.faces);
        // Fails when the walk stopped early, before the loop relies on a complete set of records.
        ASSERT_EQ(static_cast<int32_t>(faces.records.size()), m.faces[0]);
        // One normal for each face: face f, normal f and reference f belong together by position
        // alone, so adding or moving a face means changing all three lists.
        ASSERT_EQ(m.normals[0], m.faces[0]);
        for (std::size_t f = 0; f < faces.records.size(); ++f) {
            SCOPED_TRACE(testing::Message() << "face " << f);
            const Record& r = faces.records[f];
            EXPECT_GE(faces.colours[f], 0);
            EXPECT_LE(faces.colours[f], 15);
            ASSERT_GE(r.size(), 1u);
            for (int32_t i : r) {
                EXPECT_TRUE(i >= 0 && i < n) << i;
            }
            // Unlike the other lists, faceRefs has no count in front, so face f is at entry f.
            const int32_t ref = m.faceRefs[f];
            EXPECT_TRUE(ref >= 0 && ref < n) << ref;
            const ModelPoint normal = ListPoint(m.normals, static_cast<int>(f));
            // The Axes face is open and its normal is zero, so closure, length, perpendicularity
            // and winding mean nothing for it.
            if (!c.closedFaces) {
                continue;
            }
            // A triangle is the smallest face: three corners and the first one repeated make four
            // indices.
            ASSERT_GE(r.size(), 4u);
            EXPECT_EQ(r.front(), r.back());
            EXPECT_EQ(ref, r.front());
            // Normals are stored as whole numbers, so their length may miss the nominal one
            // slightly through rounding.
            EXPECT_NEAR(std::sqrt(Dot(normal, normal)), c.normalLength, 1.0);
            // The normal is perpendicular to the first three corners (to its
            // rounding; two nose quads are a little bent beyond them) and the
            // corners run in the model's winding.
            const ModelPoint p0 = ListPoint(m.vertices, r[0]);
            const ModelPoint e1 = Minus(ListPoint(m.vertices, r[1]), p0);
            const ModelPoint e2 = Minus(ListPoint(m.vertices, r[2]), ListPoint(m.vertices, r[1]));
            for (const ModelPoint& edge : {e1, e2}) {
                // The product is |edge| * |normal| * cos(angle), so the bound asks for a cosine
                // below 0.001, within about 0.06 degrees of a right angle.
                EXPECT_LT(std::abs(Dot(edge, normal)),
                          1e-3 * std::sqrt(Dot(edge, edge)) * c.normalLength);
            }
            // For the Square's first face e1 is (0, -200, 0) and e2 is (0, 0, -200). Their cross
            // product is (40000, 0, 0), and with the normal (-100, 0, 0) the result is negative,
            // hence -1. Reversing the corners or negating the normal flips the sign.
            EXPECT_EQ(Dot(Cross(e1, e2), normal) > 0 ? 1 : -1, c.winding);
        }

        const Walked polylines = WalkRecords(m.polylines);
        ASSERT_EQ(static_cast<int32_t>(polylines.records.size()), m.polylines[0]);
        for (std::size_t p = 0; p < polylines.records.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "polyline " << p);
            EXPECT_GE(polylines.colours[p], 0);
            EXPECT_LE(polylines.colours[p], 15);
            // A line needs two points; a shorter record would draw nothing.
            EXPECT_GE(polylines.records[p].size(), 2u);
            for (int32_t i : polylines.records[p]) {
                EXPECT_TRUE(i >= 0 && i < n) << i;
            }
        }
    }
}

// A surface seen from both sides is stored as two faces, one for each side. Moving a corner or
// turning a normal in one of them has to be matched in the other.
TEST(ModelsTest, PairedFacesShareCornersAndReferenceWithOppositeNormals) {
    struct PairCase {
        const char* name;
        int model;
        int first;
        int second;
    };
    const PairCase pairs[] = {{"Square", SquareModel, 0, 1},
                              {"Airplane fin", AirplaneModel, 24, 25}};
    for (const PairCase& c : pairs) {
        SCOPED_TRACE(c.name);
        const Model& m = ModelTable[c.model];
        const Walked faces = WalkRecords(m.faces);
        const Record& a = faces.records[c.first];
        const Record& b = faces.records[c.second];
        // Sets ignore order and the repeated closing index, so this compares corners only; the
        // next check makes sure that the order does differ.
        EXPECT_EQ(std::set<int32_t>(a.begin(), a.end()), std::set<int32_t>(b.begin(), b.end()));
        EXPECT_NE(a, b);
        EXPECT_EQ(m.faceRefs[c.first], m.faceRefs[c.second]);
        const ModelPoint na = ListPoint(m.normals, c.first);
        const ModelPoint nb = ListPoint(m.normals, c.second);
        EXPECT_EQ(na.x, -nb.x);
        EXPECT_EQ(na.y, -nb.y);
        EXPECT_EQ(na.z, -nb.z);
        // Two zero normals would pass the three checks above, so they are ruled out here.
        EXPECT_NE(Dot(na, na), 0);
    }
}

TEST(ModelsTest, AxesFaceIsAnOpenRecordWithAZeroNormal) {
    // The raw entries are compared, counts included. The face lists 1, 2, 3 and does not return to
    // 1, and its reference is vertex 0, which is not one of its corners.
    const Model& axes = ModelTable[AxesModel];
    EXPECT_EQ(std::vector<int32_t>(axes.faces, axes.faces + 6),
              (std::vector<int32_t>{1, 1, 1, 2, 3, -1}));
    EXPECT_EQ(std::vector<int32_t>(axes.normals, axes.normals + 4),
              (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(axes.faceRefs[0], 0);
}

// The Square row by row as its description tables give it: a 200 by 200
// square in the plane x = 0, its blue face towards the viewer (-x) and its
// red face away, over the same corners in opposite orders.
TEST(ModelsTest, SquareHoldsItsDescribedCornersFacesAndOutline) {
    const Model& square = ModelTable[SquareModel];
    const ModelPoint corners[] = {{0, 100, 100}, {0, -100, 100}, {0, -100, -100}, {0, 100, -100}};
    ASSERT_EQ(square.vertices[0], 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        // Vertex i starts at entry 1 + 3i, after the count: vertex 2 takes entries 7, 8 and 9.
        EXPECT_EQ(square.vertices[1 + 3 * i], corners[i].x);
        EXPECT_EQ(square.vertices[2 + 3 * i], corners[i].y);
        EXPECT_EQ(square.vertices[3 + 3 * i], corners[i].z);
    }

    // One face with its entries from three separate lists gathered in a row.
    struct FaceRow {
        int32_t colour;
        Record indices;
        int32_t faceRef;
        ModelPoint normal;
    };
    const FaceRow faceRows[] = {
        {1, {0, 1, 2, 3, 0}, 0, {-100, 0, 0}},
        {4, {0, 3, 2, 1, 0}, 0, {100, 0, 0}},
    };
    const Walked faces = WalkRecords(square.faces);
    ASSERT_EQ(faces.records.size(), 2u);
    ASSERT_EQ(square.normals[0], 2);
    for (size_t f = 0; f < 2; ++f) {
        SCOPED_TRACE(testing::Message() << "face " << f);
        EXPECT_EQ(faces.colours[f], faceRows[f].colour);
        EXPECT_EQ(faces.records[f], faceRows[f].indices);
        EXPECT_EQ(square.faceRefs[f], faceRows[f].faceRef);
        EXPECT_EQ(square.normals[1 + 3 * f], faceRows[f].normal.x);
        EXPECT_EQ(square.normals[2 + 3 * f], faceRows[f].normal.y);
        EXPECT_EQ(square.normals[3 + 3 * f], faceRows[f].normal.z);
    }

    const Walked polylines = WalkRecords(square.polylines);
    ASSERT_EQ(polylines.records.size(), 1u);
    EXPECT_EQ(polylines.colours[0], 1);
    // Five indices draw the four sides, since the last returns to the first corner.
    EXPECT_EQ(polylines.records[0], (Record{0, 1, 2, 3, 0}));
}

TEST(ModelsTest, AirplaneShape) {
    const Model& airplane = ModelTable[AirplaneModel];
    EXPECT_EQ(airplane.vertices[0], 25);
    const Walked faces = WalkRecords(airplane.faces);
    ASSERT_EQ(faces.records.size(), 26u);
    int triangles = 0;
    int quads = 0;
    for (const Record& r : faces.records) {
        const std::size_t corners = std::set<int32_t>(r.begin(), r.end()).size();
        // Only the closing index may repeat. A corner listed twice elsewhere would make the set
        // smaller and fail here.
        EXPECT_EQ(corners, r.size() - 1);
        triangles += corners == 3;
        quads += corners == 4;
    }
    EXPECT_EQ(triangles, 12);
    // With 12 triangles these account for all 26 faces, so there is no other shape among them.
    EXPECT_EQ(quads, 14);

    const Walked polylines = WalkRecords(airplane.polylines);
    EXPECT_EQ(polylines.records.size(), 7u);
    for (int32_t colour : polylines.colours) {
        EXPECT_EQ(colour, 1);
    }
    int total = 0;
    // As many distinct edges as segments means that no edge is repeated, within a polyline or
    // between two.
    EXPECT_EQ(Segments(polylines, &total).size(), 44u); // none drawn twice
    EXPECT_EQ(total, 44);
}

// The wire frame is one unbroken line. Three edges meet at each of the cube's 8 corners, and such
// a line can have at most two corners with an odd number of edges, so three edges must be drawn
// again to even out the other six.
TEST(ModelsTest, CubeWireFrameDrawsThreeEdgesTwice) {
    const Walked polylines = WalkRecords(ModelTable[CubeModel].polylines);
    ASSERT_EQ(polylines.records.size(), 1u);
    EXPECT_EQ(polylines.records[0].size(), 16u);
    int total = 0;
    const std::set<Edge> edges = Segments(polylines, &total);
    EXPECT_EQ(edges.size(), 12u);
    std::map<Edge, int> uses;
    const Record& r = polylines.records[0];
    for (std::size_t i = 1; i < r.size(); ++i) {
        ++uses[std::minmax(r[i - 1], r[i])];
    }
    std::set<Edge> twice;
    for (const auto& [edge, count] : uses) {
        // The 15 segments cover 12 edges, so with exactly three edges used twice the other nine
        // are used once.
        if (count == 2) {
            twice.insert(edge);
        }
    }
    EXPECT_EQ(twice, (std::set<Edge>{{1, 5}, {2, 6}, {3, 7}}));
    EXPECT_EQ(total, 15);
}

// Every entry, as the palette is described: 9 and 12 are the same dark red.
TEST(ModelsTest, FacePaletteEntries) {
    struct Entry {
        const char* name;
        float red;
        float green;
        float blue;
    };
    const Entry expected[16] = {
        {"black", 0.0f, 0.0f, 0.0f},        {"blue", 0.0f, 0.0f, 1.0f},
        {"green", 0.0f, 1.0f, 0.0f},        {"cyan", 0.0f, 1.0f, 1.0f},
        {"red", 1.0f, 0.0f, 0.0f},          {"magenta", 1.0f, 0.0f, 1.0f},
        {"brown", 0.6f, 0.4f, 0.12f},       {"light grey", 0.75f, 0.75f, 0.75f},
        {"dark grey", 0.25f, 0.25f, 0.25f}, {"dark red", 0.75f, 0.0f, 0.0f},
        {"dark green", 0.0f, 0.75f, 0.0f},  {"dark cyan", 0.0f, 0.75f, 0.75f},
        {"dark red", 0.75f, 0.0f, 0.0f},    {"dark magenta", 0.75f, 0.0f, 0.75f},
        {"yellow", 1.0f, 1.0f, 0.0f},       {"white", 1.0f, 1.0f, 1.0f},
    };
    // Sixteen entries, matching the range of 0 to 15 that face and polyline colours are held to
    // above. The values are compared exactly, as both sides are plain constants with no arithmetic
    // between them.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + expected[i].name);
        EXPECT_EQ(FacePalette[i].red, expected[i].red);
        EXPECT_EQ(FacePalette[i].green, expected[i].green);
        EXPECT_EQ(FacePalette[i].blue, expected[i].blue);
    }
}

} // namespace
