#include "engine/pipeline.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

class PipelineTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetPipelineState();
        ResetOrientation();
        Placement = Vec3f{800, 0, 0};
    }
};

void ExpectVec(const Vec3f& v, float x, float y, float z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

void ExpectScreen(const ScreenPoint& s, float x, float y) {
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.y, y);
}

// Identity frame, placement (800, 0, 0).
struct WorkedCase {
    ModelPoint point;
    Vec3f transformed;
    ScreenPoint perspective;
    ScreenPoint solidOrtho;
    ScreenPoint wireOrtho;
};

const WorkedCase WorkedCases[] = {
    {{0, 100, 100}, {800, 100, 100}, {0.75f, 0.75f}, {0.6666667f, 0.6666667f}, {0.25f, 0.25f}},
    // The nearer cube corner lies farther from the centre; the orthos ignore depth.
    {{-100, 100, 100},
     {700, 100, 100},
     {0.85714287f, 0.85714287f},
     {0.6666667f, 0.6666667f},
     {0.25f, 0.25f}},
    {{100, 100, 100},
     {900, 100, 100},
     {0.6666667f, 0.6666667f},
     {0.6666667f, 0.6666667f},
     {0.25f, 0.25f}},
    {{0, 0, 0}, {800, 0, 0}, {0, 0}, {0, 0}, {0, 0}},
};

TEST_F(PipelineTest, WorkedExamplesTransformAndProjectExactly) {
    for (const WorkedCase& c : WorkedCases) {
        SCOPED_TRACE(testing::Message()
                     << "point " << c.point.x << "," << c.point.y << "," << c.point.z);
        const Vec3f v = TransformPoint(UnitVectorFrame, c.point);
        ExpectVec(v, c.transformed.x, c.transformed.y, c.transformed.z);
        ExpectScreen(ProjectPerspective(v), c.perspective.x, c.perspective.y);
        ExpectScreen(ProjectSolidOrtho(v), c.solidOrtho.x, c.solidOrtho.y);
        ExpectScreen(ProjectWireOrtho(v), c.wireOrtho.x, c.wireOrtho.y);
    }
}

// The frame's axes are the columns of the matrix: the model's y axis goes
// where yAxis points.
TEST_F(PipelineTest, TransformUsesTheFrameAxesAsColumns) {
    RollObject(RotationStep.cosStep, RotationStep.sinStep);
    ExpectVec(TransformPoint(UnitVectorFrame, ModelPoint{0, 100, 0}), 800, 99.69482421875f,
              -7.806396484375f);
    ExpectVec(TransformPoint(UnitVectorFrame, ModelPoint{0, 0, 100}), 800, 7.806396484375f,
              99.69482421875f);
    ExpectVec(TransformPoint(UnitVectorFrame, ModelPoint{100, 0, 0}), 900, 0, 0);
}

TEST_F(PipelineTest, RotateVectorIgnoresThePlacement) {
    Placement = Vec3f{123, -45, 67};
    ExpectVec(RotateVector(UnitVectorFrame, ModelPoint{-100, 0, 0}), -100, 0, 0);
    ExpectVec(TransformPoint(UnitVectorFrame, ModelPoint{-100, 0, 0}), 23, -45, 67);
}

TEST_F(PipelineTest, InstructionsPlacementInTheWireOrtho) {
    Placement = Vec3f{250, -250, -250};
    ExpectScreen(ProjectWireOrtho(TransformPoint(UnitVectorFrame, ModelPoint{0, 0, 0})), -0.625f,
                 -0.625f);
    ExpectScreen(ProjectWireOrtho(TransformPoint(UnitVectorFrame, ModelPoint{0, 500, 0})), 0.625f,
                 -0.625f);
}

// Marks every entry of every array so that untouched entries can be told apart.
void FillArrays(float value) {
    for (int i = 0; i < PipelineCapacity; ++i) {
        ScreenPoints.screenX[i] = ScreenPoints.screenY[i] = value;
        ViewPoints.x[i] = ViewPoints.y[i] = ViewPoints.z[i] = value;
        RotatedNormals.x[i] = RotatedNormals.y[i] = RotatedNormals.z[i] = value;
    }
}

void ExpectFilledFrom(int first, float value) {
    for (int i = first; i < PipelineCapacity; ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(ScreenPoints.screenX[i], value);
        EXPECT_EQ(ScreenPoints.screenY[i], value);
        EXPECT_EQ(ViewPoints.x[i], value);
        EXPECT_EQ(ViewPoints.y[i], value);
        EXPECT_EQ(ViewPoints.z[i], value);
        EXPECT_EQ(RotatedNormals.x[i], value);
        EXPECT_EQ(RotatedNormals.y[i], value);
        EXPECT_EQ(RotatedNormals.z[i], value);
    }
}

// The passes draw the frame they are given, whatever the orientation holds,
// and leave the orientation alone: here a quarter turn about the universe's
// z axis, the object's x to the right and its y toward the viewer, while the
// orientation is rolled.
TEST_F(PipelineTest, ThePassesTurnByTheFrameGivenAndLeaveTheOrientation) {
    RollObject(RotationStep.cosStep, RotationStep.sinStep);
    const struct UnitVectorFrame orientation = UnitVectorFrame;
    const struct UnitVectorFrame quarter = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    // (0, 100, 100) is 100 y + 100 z = (-100, 0, 100), seen at (700, 0, 100);
    // (100, 0, 0) is 100 x = (0, 100, 0), seen at (800, 100, 0).
    const int32_t vertices[] = {2, 0, 100, 100, 100, 0, 0};
    const int32_t normals[] = {2, 0, 0, -100, 100, 0, 0};
    FillArrays(-5);
    VertexPass(quarter, vertices, Projection::Perspective, true);
    NormalPass(quarter, normals);
    ExpectVec(Vec3f{ViewPoints.x[0], ViewPoints.y[0], ViewPoints.z[0]}, 700, 0, 100);
    ExpectVec(Vec3f{ViewPoints.x[1], ViewPoints.y[1], ViewPoints.z[1]}, 800, 100, 0);
    ExpectScreen(ScreenPoint{ScreenPoints.screenX[0], ScreenPoints.screenY[0]}, 0, 0.85714287f);
    ExpectScreen(ScreenPoint{ScreenPoints.screenX[1], ScreenPoints.screenY[1]}, 0.75f, 0);
    ExpectVec(Vec3f{RotatedNormals.x[0], RotatedNormals.y[0], RotatedNormals.z[0]}, 0, 0, -100);
    ExpectVec(Vec3f{RotatedNormals.x[1], RotatedNormals.y[1], RotatedNormals.z[1]}, 0, 100, 0);
    EXPECT_EQ(ScreenPoints.screenX[2], -5);
    EXPECT_EQ(std::memcmp(&UnitVectorFrame, &orientation, sizeof orientation), 0);
    ExpectVec(TransformPoint(quarter, ModelPoint{0, 0, 0}), 800, 0, 0);
    ExpectVec(RotateVector(quarter, ModelPoint{0, 100, 0}), -100, 0, 0);
}

TEST_F(PipelineTest, EmptyOrNegativeCountsWriteNothing) {
    for (int32_t count : {0, -1, -1000}) {
        SCOPED_TRACE(testing::Message() << "count " << count);
        const int32_t list[] = {count, 7, 8, 9};
        FillArrays(-5);
        VertexPass(UnitVectorFrame, list, Projection::Perspective, true);
        NormalPass(UnitVectorFrame, list);
        ExpectFilledFrom(0, -5);
    }
}

TEST_F(PipelineTest, VertexPassWritesOnlyTheCurrentModelsEntries) {
    struct PassCase {
        Projection projection;
        ScreenPoint (*project)(const Vec3f&);
        bool storeViewPoints;
    };
    const PassCase cases[] = {
        {Projection::Perspective, ProjectPerspective, true},
        {Projection::Perspective, ProjectPerspective, false},
        {Projection::SolidOrtho, ProjectSolidOrtho, false},
        {Projection::WireOrtho, ProjectWireOrtho, false},
    };
    const Model& cube = ModelTable[CubeModel];
    for (const PassCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "projection " << static_cast<int>(c.projection)
                                        << ", view points " << c.storeViewPoints);
        FillArrays(-5);
        currentModel = AirplaneModel;
        VertexPass(UnitVectorFrame, CurrentModel().vertices, c.projection, c.storeViewPoints);
        const struct ScreenPoints airplane = ScreenPoints;
        const struct ViewPoints airplaneView = ViewPoints;

        currentModel = CubeModel;
        YawObject(RotationStep.cosStep, RotationStep.sinStep);
        VertexPass(UnitVectorFrame, CurrentModel().vertices, c.projection, c.storeViewPoints);
        for (int i = 0; i < 8; ++i) {
            const Vec3f v = TransformPoint(UnitVectorFrame, ListPoint(cube.vertices, i));
            const ScreenPoint s = c.project(v);
            EXPECT_EQ(ScreenPoints.screenX[i], s.x);
            EXPECT_EQ(ScreenPoints.screenY[i], s.y);
            EXPECT_EQ(ViewPoints.x[i], c.storeViewPoints ? v.x : -5);
            EXPECT_EQ(ViewPoints.y[i], c.storeViewPoints ? v.y : -5);
            EXPECT_EQ(ViewPoints.z[i], c.storeViewPoints ? v.z : -5);
        }
        // The airplane's last points stay behind the cube's eight.
        for (int i = 8; i < PipelineCapacity; ++i) {
            EXPECT_EQ(ScreenPoints.screenX[i], airplane.screenX[i]);
            EXPECT_EQ(ScreenPoints.screenY[i], airplane.screenY[i]);
            EXPECT_EQ(ViewPoints.x[i], airplaneView.x[i]);
        }
        EXPECT_NE(airplane.screenX[24], -5);
        EXPECT_EQ(airplane.screenX[25], -5);
        EXPECT_EQ(RotatedNormals.x[0], -5); // the vertex pass leaves normals alone
    }
}

// One roll of the object about its own x axis (cos 0.9969482421875, sin
// 0.07806396484375, as the step holds them) takes its y axis to
// (0, cos, -sin) and its z axis to (0, sin, cos); a normal is turned with
// the frame and is not moved by the placement.
TEST_F(PipelineTest, NormalPassTurnsEveryNormalWithoutPlacement) {
    FillArrays(-5);
    currentModel = CubeModel;
    RollObject(RotationStep.cosStep, RotationStep.sinStep);
    NormalPass(UnitVectorFrame, CurrentModel().normals);
    const float c = 99.69482421875f; // 100 cos
    const float s = 7.806396484375f; // 100 sin
    const Vec3f turned[6] = {
        {-100, 0, 0}, // -x stays
        {0, c, -s},   // +y
        {100, 0, 0},  // +x stays
        {0, -c, s},   // -y
        {0, -s, -c},  // -z
        {0, s, c},    // +z
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << "normal " << i);
        EXPECT_EQ(RotatedNormals.x[i], turned[i].x);
        EXPECT_EQ(RotatedNormals.y[i], turned[i].y);
        EXPECT_EQ(RotatedNormals.z[i], turned[i].z);
    }
    EXPECT_EQ(RotatedNormals.x[6], -5);
    EXPECT_EQ(ScreenPoints.screenX[0], -5);
}

// A list of `count` points, point i being (i, 2i + 1, 3i + 2).
std::vector<int32_t> PointList(int32_t count) {
    std::vector<int32_t> list{count};
    for (int32_t i = 0; i < count; ++i) {
        list.insert(list.end(), {i, 2 * i + 1, 3 * i + 2});
    }
    return list;
}

TEST_F(PipelineTest, PassesStopAtTheArraysCapacity) {
    for (int32_t count : {PipelineCapacity, PipelineCapacity + 1, 3 * PipelineCapacity}) {
        SCOPED_TRACE(testing::Message() << "count " << count);
        const std::vector<int32_t> list = PointList(count);
        FillArrays(-5);
        VertexPass(UnitVectorFrame, list.data(), Projection::WireOrtho, true);
        NormalPass(UnitVectorFrame, list.data());
        // Writing past an array would land in the next one's first entries.
        // The frame is the identity and the placement (800, 0, 0), so point i
        // is seen at (800 + i, 2i + 1, 3i + 2), its normal is itself, and the
        // wire ortho shows it at a quarter of a unit per hundred.
        for (int i = 0; i < PipelineCapacity; ++i) {
            const float y = static_cast<float>(2 * i + 1);
            const float z = static_cast<float>(3 * i + 2);
            ASSERT_FLOAT_EQ(ScreenPoints.screenX[i], y / 400) << "entry " << i;
            ASSERT_FLOAT_EQ(ScreenPoints.screenY[i], z / 400) << "entry " << i;
            ASSERT_EQ(ViewPoints.x[i], static_cast<float>(800 + i)) << "entry " << i;
            ASSERT_EQ(ViewPoints.y[i], y) << "entry " << i;
            ASSERT_EQ(ViewPoints.z[i], z) << "entry " << i;
            ASSERT_EQ(RotatedNormals.x[i], static_cast<float>(i)) << "entry " << i;
            ASSERT_EQ(RotatedNormals.y[i], y) << "entry " << i;
            ASSERT_EQ(RotatedNormals.z[i], z) << "entry " << i;
        }
    }
}

} // namespace
