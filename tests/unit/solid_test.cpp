#include "engine/solid.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"

namespace {

class SolidTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetFakeGl();
        ClearCallLog();
        ResetPipelineState();
        ResetOrientation();
        Placement = Vec3f{800.0f, 0.0f, 0.0f};
    }
};

using Routine = int (*)();
const Routine BothViews[] = {DrawSolidOrtho, DrawSolidPerspective};

// The faces of `model` that the recorded polygons show, in painting order:
// each polygon is matched to the face whose colour and projected corners,
// closing repeat included, it carries.
std::vector<int> PaintedFaces(const Model& model) {
    std::vector<int> painted;
    for (const FakePrimitive& p : FakeGl().primitives) {
        EXPECT_EQ(p.mode, static_cast<GLenum>(GL_POLYGON));
        int match = -1;
        const int32_t* word = model.faces + 1;
        for (int face = 0; face < model.faces[0]; ++face) {
            const RGBColour& colour = FacePalette[*word++];
            std::vector<std::pair<float, float>> corners;
            for (; *word != -1; ++word) {
                corners.emplace_back(ScreenPoints.screenX[*word], ScreenPoints.screenY[*word]);
            }
            ++word;
            if (match < 0 && corners == p.vertices && colour.red == p.red &&
                colour.green == p.green && colour.blue == p.blue) {
                match = face;
            }
        }
        EXPECT_GE(match, 0) << "a polygon that is no face of the model";
        painted.push_back(match);
    }
    return painted;
}

std::vector<int> Paint(Routine draw, int32_t model) {
    ResetFakeGl();
    ClearCallLog();
    currentModel = model;
    draw();
    EXPECT_EQ(FakeGl().errors, 0);
    return PaintedFaces(ModelTable[model]);
}

bool Painted(const std::vector<int>& faces, int face) {
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

struct ResetCase {
    int32_t model;
    std::vector<int> faces;
};

// Seen from behind, the Airplane shows its rear plate, tail ends and wing
// rears; its fin is edge-on and the Axes' zero normal never passes.
const ResetCase ResetCases[] = {
    {SquareModel, {0}},
    {CubeModel, {0}},
    {AirplaneModel, {16, 17, 18, 19, 20}},
    {AxesModel, {}},
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << "model " << c.model;
}

std::string ModelName(const testing::TestParamInfo<ResetCase>& param) {
    const char* const names[] = {"Square", "Cube", "Airplane", "Axes"};
    return names[param.param.model];
}

class SolidResetTest : public SolidTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(SolidResetTest, ShowsOnlyTheFacesTurnedToTheViewerInBothViews) {
    for (Routine draw : BothViews) {
        EXPECT_EQ(Paint(draw, GetParam().model), GetParam().faces);
        const std::vector<std::string> names = CallNames();
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
                  (std::vector<std::string>{"glClear", "glLoadIdentity", "glTranslatef"}));
        EXPECT_EQ(CallsNamed("glClear")[0].args, std::vector<double>{GL_COLOR_BUFFER_BIT});
        EXPECT_EQ(CallsNamed("glTranslatef")[0].args, (std::vector<double>{0.0, 0.0, -6.0}));
        // A hidden face costs no call: one colour and one polygon per face shown.
        EXPECT_EQ(CallsNamed("glColor3f").size(), GetParam().faces.size());
        EXPECT_EQ(CallsNamed("glBegin").size(), GetParam().faces.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Models, SolidResetTest, testing::ValuesIn(ResetCases), ModelName);

// The colours of the faces shown, in painting order, worked out by hand from
// the models' faces and normals, with the colours as the palette describes
// them; with the corners each polygon sends (a triangle 4, a quadrilateral 5,
// the closing repeat included). Ten pitches (PitchObject with +sin) tip the
// far end up and the top towards the viewer: the cube shows its -x face and
// its top, the airplane its tail, top and the nose beyond. Both views show
// the same faces at both orientations.
struct Shown {
    const char* colour;
    float red;
    float green;
    float blue;
    std::size_t corners;
};

const Shown Blue = {"blue", 0.0f, 0.0f, 1.0f, 5};
const Shown Brown = {"brown", 0.6f, 0.4f, 0.12f, 5};

Shown Triangle(Shown colour) {
    colour.corners = 4;
    return colour;
}

const Shown Green = {"green", 0.0f, 1.0f, 0.0f, 5};
const Shown Cyan = {"cyan", 0.0f, 1.0f, 1.0f, 5};
const Shown Red = {"red", 1.0f, 0.0f, 0.0f, 5};
const Shown LightGrey = {"light grey", 0.75f, 0.75f, 0.75f, 5};
const Shown DarkRed = {"dark red", 0.75f, 0.0f, 0.0f, 5};
const Shown Yellow = {"yellow", 1.0f, 1.0f, 0.0f, 5};
const Shown White = {"white", 1.0f, 1.0f, 1.0f, 5};

struct ColourCase {
    const char* name;
    int32_t model;
    int pitches;
    std::vector<Shown> shown;
};

const ColourCase ColourCases[] = {
    {"CubeAtReset", CubeModel, 0, {Blue}},
    {"CubePitched", CubeModel, 10, {Blue, Brown}},
    {"AirplaneAtReset",
     AirplaneModel,
     0,
     // rear plate, tail ends right and left, wing rears right and left
     {Red, Triangle(DarkRed), Triangle(DarkRed), Triangle(LightGrey), Triangle(LightGrey)}},
    {"AirplanePitched",
     AirplaneModel,
     10,
     // upper nose right, top, left; the slope; the nose sides; the wing tops;
     // the rear plate, tail ends, wing rears; the fuselage sides and top
     {Triangle(Blue), Triangle(Green), Triangle(Blue), DarkRed, Brown, Brown, Cyan, Cyan, Red,
      Triangle(DarkRed), Triangle(DarkRed), Triangle(LightGrey), Triangle(LightGrey), Yellow,
      Yellow, White}},
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

std::string ColourName(const testing::TestParamInfo<ColourCase>& param) {
    return param.param.name;
}

class SolidColourTest : public SolidTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(SolidColourTest, ShowsTheFacesInTheirColoursInBothViews) {
    const ColourCase& c = GetParam();
    for (int i = 0; i < c.pitches; ++i) {
        PitchObject(RotationStep.cosStep, RotationStep.sinStep);
    }
    for (Routine draw : BothViews) {
        SCOPED_TRACE(draw == DrawSolidOrtho ? "orthographic" : "perspective");
        ResetFakeGl();
        currentModel = c.model;
        draw();
        const std::vector<FakePrimitive>& drawn = FakeGl().primitives;
        ASSERT_EQ(drawn.size(), c.shown.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(std::to_string(i) + ": " + c.shown[i].colour);
            EXPECT_EQ(drawn[i].red, c.shown[i].red);
            EXPECT_EQ(drawn[i].green, c.shown[i].green);
            EXPECT_EQ(drawn[i].blue, c.shown[i].blue);
            EXPECT_EQ(drawn[i].vertices.size(), c.shown[i].corners);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, SolidColourTest, testing::ValuesIn(ColourCases), ColourName);

TEST_F(SolidTest, OrthoSquareSendsTheClosingCornerToo) {
    currentModel = SquareModel;
    EXPECT_EQ(DrawSolidOrtho(), 0);
    const float c = 0.6666667f;
    ASSERT_EQ(FakeGl().primitives.size(), 1u);
    EXPECT_EQ(FakeGl().primitives[0],
              (FakePrimitive{
                  GL_POLYGON, 0.0f, 0.0f, 1.0f, {{c, c}, {-c, c}, {-c, -c}, {c, -c}, {c, c}}}));
}

TEST_F(SolidTest, OppositeFacesNeverShowTogether) {
    bool squareSides[2] = {false, false};
    bool finSides[2] = {false, false};
    for (int step = 0; step < 81; ++step) {
        for (Routine draw : BothViews) {
            const std::vector<int> square = Paint(draw, SquareModel);
            EXPECT_FALSE(Painted(square, 0) && Painted(square, 1)) << step;
            const std::vector<int> airplane = Paint(draw, AirplaneModel);
            EXPECT_FALSE(Painted(airplane, 24) && Painted(airplane, 25)) << step;
            EXPECT_TRUE(Paint(draw, AxesModel).empty()) << step;
            for (int side = 0; side < 2; ++side) {
                squareSides[side] = squareSides[side] || Painted(square, side);
                finSides[side] = finSides[side] || Painted(airplane, 24 + side);
            }
        }
        RollObject(RotationStep.cosStep, RotationStep.sinStep);
        YawObject(RotationStep.cosStep, RotationStep.sinStep);
        PitchUniverse(RotationStep.cosStep, -RotationStep.sinStep);
    }
    // The sweep saw every side at some point.
    EXPECT_TRUE(squareSides[0] && squareSides[1]);
    EXPECT_TRUE(finSides[0] && finSides[1]);
}

// No depth test and no sorting: seen from below and from the right, the fin's
// right side is painted after the right wing's bottom and the fuselage's right
// side, the later face over the earlier ones.
TEST_F(SolidTest, AirplaneFacesArePaintedInListOrder) {
    for (int i = 0; i < 7; ++i) {
        YawObject(RotationStep.cosStep, -RotationStep.sinStep); // right side towards the viewer
    }
    for (int i = 0; i < 7; ++i) {
        PitchUniverse(RotationStep.cosStep, RotationStep.sinStep); // top away: seen from below
    }
    for (Routine draw : BothViews) {
        const std::vector<int> faces = Paint(draw, AirplaneModel);
        const auto at = [&](int face) { return std::find(faces.begin(), faces.end(), face); };
        ASSERT_TRUE(at(14) != faces.end() && at(21) != faces.end() && at(24) != faces.end());
        EXPECT_LT(at(14), at(24));
        EXPECT_LT(at(21), at(24));
        EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
    }
}

TEST_F(SolidTest, OffsetsLeftInThePlacementDoNotShiftThePicture) {
    for (int i = 0; i < 9; ++i) {
        PitchObject(RotationStep.cosStep, RotationStep.sinStep);
        YawUniverse(RotationStep.cosStep, RotationStep.sinStep);
    }
    currentModel = AirplaneModel;
    for (Routine draw : BothViews) {
        ResetFakeGl();
        Placement = Vec3f{800.0f, 0.0f, 0.0f};
        draw();
        const std::vector<FakePrimitive> centred = FakeGl().primitives;
        ASSERT_FALSE(centred.empty());
        ResetFakeGl();
        Placement = Vec3f{800.0f, -250.0f, -250.0f};
        draw();
        EXPECT_EQ(FakeGl().primitives, centred);
        EXPECT_EQ(Placement.y, 0.0f);
        EXPECT_EQ(Placement.z, 0.0f);
    }
}

// One face over a point and its reference, with the identity frame and no
// placement, so that view points and rotated normals are the model's integers.
struct FaceTestCase {
    const char* name;
    Projection projection;
    ModelPoint reference;
    ModelPoint normal;
    bool shown;
};

constexpr int32_t TwoToThe30 = 1 << 30;

const FaceTestCase FaceTestCases[] = {
    {"OrthoTowardsTheViewer", Projection::SolidOrtho, {10, 0, 0}, {-1, 0, 0}, true},
    {"OrthoAway", Projection::SolidOrtho, {10, 0, 0}, {1, 0, 0}, false},
    {"OrthoEdgeOn", Projection::SolidOrtho, {10, 0, 0}, {0, 5, -5}, false},
    {"OrthoZeroNormal", Projection::SolidOrtho, {10, 0, 0}, {0, 0, 0}, false},
    // The ortho test reads the normal alone: this face points sideways.
    {"OrthoIgnoresThePosition", Projection::SolidOrtho, {10, -50, 0}, {0, 1, 0}, false},
    {"PerspectiveTowardsTheEye", Projection::Perspective, {10, 2, 0}, {-1, 0, 0}, true},
    {"PerspectiveSidewaysButFacingTheEye", Projection::Perspective, {10, -50, 0}, {0, 1, 0}, true},
    {"PerspectiveEdgeOn", Projection::Perspective, {10, 2, 0}, {1, -5, 0}, false},
    {"PerspectiveZeroNormal", Projection::Perspective, {10, 2, 3}, {0, 0, 0}, false},
    // 4097 * 4097 is not a float: the sum is -1 in double but 0 in float.
    {"PerspectiveSumsInDouble", Projection::Perspective, {4097, 1, 0}, {-4097, 16785408, 0}, true},
    // z + y first gives -1; adding the x product first would lose it.
    {"PerspectiveSumsZThenYThenX",
     Projection::Perspective,
     {1, TwoToThe30, TwoToThe30},
     {-1, -TwoToThe30, TwoToThe30},
     true},
};

void PrintTo(const FaceTestCase& c, std::ostream* os) {
    *os << c.name;
}

class FaceVisibilityTest : public SolidTest, public testing::WithParamInterface<FaceTestCase> {};

TEST_P(FaceVisibilityTest, ZeroCountsAsHidden) {
    const FaceTestCase& c = GetParam();
    Placement = Vec3f{0.0f, 0.0f, 0.0f};
    // Vertex 0 is a decoy; the face's reference is vertex 1.
    const int32_t vertices[] = {2, 10, 1, 1, c.reference.x, c.reference.y, c.reference.z};
    const int32_t normals[] = {1, c.normal.x, c.normal.y, c.normal.z};
    const int32_t faces[] = {1, 9, 0, 1, 0, -1};
    const int32_t faceRefs[] = {1};
    const int32_t noPolylines[] = {0};
    DrawFaces(UnitVectorFrame, Model{vertices, normals, faces, faceRefs, noPolylines},
              c.projection);

    ASSERT_EQ(FakeGl().primitives.size(), c.shown ? 1u : 0u);
    if (c.shown) {
        const RGBColour& darkRed = FacePalette[9];
        EXPECT_EQ(CallsNamed("glColor3f")[0].args,
                  (std::vector<double>{darkRed.red, darkRed.green, darkRed.blue}));
        EXPECT_EQ(FakeGl().primitives[0].vertices.size(), 3u);
    } else {
        EXPECT_TRUE(CallLog().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceVisibilityTest, testing::ValuesIn(FaceTestCases),
                         [](const testing::TestParamInfo<FaceTestCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SolidTest, NoFacesStillTransformsVerticesAndNormals) {
    for (int i = 0; i < 2; ++i) {
        ScreenPoints.screenX[i] = ScreenPoints.screenY[i] = 99.0f;
        RotatedNormals.x[i] = RotatedNormals.y[i] = RotatedNormals.z[i] = 99.0f;
    }
    const int32_t vertices[] = {2, 0, 150, 0, 0, 0, 300};
    const int32_t normals[] = {2, -1, 0, 0, 0, 0, 1};
    // A face record follows, but the count says there is none.
    const int32_t faces[] = {0, 1, 0, 1, 0, -1};
    const int32_t faceRefs[] = {0};
    const int32_t noPolylines[] = {0};
    DrawFaces(UnitVectorFrame, Model{vertices, normals, faces, faceRefs, noPolylines},
              Projection::SolidOrtho);

    EXPECT_TRUE(CallLog().empty());
    EXPECT_EQ(ScreenPoints.screenX[0], 1.0f);
    EXPECT_EQ(ScreenPoints.screenY[1], 2.0f);
    EXPECT_EQ(RotatedNormals.x[0], -1.0f);
    EXPECT_EQ(RotatedNormals.z[1], 1.0f);
}

} // namespace
