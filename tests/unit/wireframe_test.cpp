/*
 * Draws wire models into a fake GL and checks the recorded result: end points, colours, order of
 * calls and the effect of the placement. Tests set shared globals such as currentModel, Placement
 * and the orientation, call a drawing function, then read FakeGl() and the call log. Built-in
 * models go through the perspective and orthographic views, while small hand-written polyline
 * lists go straight to DrawPolylines.
 */
#include "engine/wireframe.h"

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"

namespace {

// The fixture leaves currentModel alone, so a test that calls DrawWirePerspective or DrawWireOrtho
// has to choose the model itself.
class WireframeTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetFakeGl();
        ClearCallLog();
        ResetPipelineState();
        ResetOrientation();
        Placement = Vec3f{800.0f, 0.0f, 0.0f};
    }
};

// Some orientation where no built-in axis is seen end-on.
void TurnAway() {
    // The turns build on the orientation already there, so a repeatable view needs
    // ResetOrientation beforehand. The negated sine turns the yaw the opposite way.
    for (int i = 0; i < 5; ++i) {
        RollObject(RotationStep.cosStep, RotationStep.sinStep);
        PitchObject(RotationStep.cosStep, RotationStep.sinStep);
        YawUniverse(RotationStep.cosStep, -RotationStep.sinStep);
    }
}

// The calls that open both views, ahead of any colour or segment.
std::vector<std::string> Prologue() {
    return {"glClear", "glLoadIdentity", "glTranslatef"};
}

TEST_F(WireframeTest, SquareOutlineIsFourSeparateBlueSegments) {
    currentModel = SquareModel;
    EXPECT_EQ(DrawWirePerspective(), 0);

    std::vector<std::string> names = Prologue();
    // One colour call serves all four segments, because the colour is set per polyline and not per
    // glBegin.
    names.push_back("glColor3f");
    for (int i = 0; i < 4; ++i) {
        names.insert(names.end(), {"glBegin", "glVertex2f", "glVertex2f", "glEnd"});
    }
    EXPECT_EQ(CallNames(), names);
    EXPECT_EQ(CallsNamed("glClear")[0].args, std::vector<double>{GL_COLOR_BUFFER_BIT});
    EXPECT_EQ(CallsNamed("glTranslatef")[0].args, (std::vector<double>{0.0, 0.0, -6.0}));

    // Corners 0 1 2 3 0 at depth 800 land on (+-0.75, +-0.75).
    const float c = 0.75f;
    const std::vector<std::vector<std::pair<float, float>>> segments = {
        {{c, c}, {-c, c}}, {{-c, c}, {-c, -c}}, {{-c, -c}, {c, -c}}, {{c, -c}, {c, c}}};
    // Stops the test on a wrong count, since the loop below indexes primitives by the expected
    // size.
    ASSERT_EQ(FakeGl().primitives.size(), segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(FakeGl().primitives[i], (FakePrimitive{GL_LINES, 0.0f, 0.0f, 1.0f, segments[i]}));
    }
    EXPECT_EQ(FakeGl().errors, 0);
}

// `segments` counts what is sent to GL, `distinctSegments` the different pairs of end points, so a
// retraced edge raises only the first.
struct BuiltInCase {
    int32_t model;
    int colourCalls;
    int segments;
    int distinctSegments;
};

// The Cube's one polyline passes three edges twice; the Airplane's passes none twice.
const BuiltInCase BuiltInCases[] = {
    {SquareModel, 1, 4, 4},
    {CubeModel, 1, 15, 12},
    {AirplaneModel, 7, 44, 44},
    {AxesModel, 8, 11, 11},
};

// Has to stay in the namespace of BuiltInCase, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const BuiltInCase& c, std::ostream* os) {
    *os << "model " << c.model;
}

// Indexes the names by model number, so the four model constants must run from 0 to 3 in this
// order.
std::string ModelName(const testing::TestParamInfo<BuiltInCase>& param) {
    const char* const names[] = {"Square", "Cube", "Airplane", "Axes"};
    return names[param.param.model];
}

class WireBuiltInTest : public WireframeTest, public testing::WithParamInterface<BuiltInCase> {};

TEST_P(WireBuiltInTest, EverySegmentIsItsOwnLinePrimitiveInBothViews) {
    const BuiltInCase& c = GetParam();
    for (int (*draw)() : {DrawWirePerspective, DrawWireOrtho}) {
        ResetFakeGl();
        ClearCallLog();
        ResetOrientation();
        // Seen end-on, an axis shrinks to a point and parallel edges fall on each other, which
        // would lower the distinct count.
        TurnAway();
        currentModel = c.model;
        draw();

        const std::vector<std::string> names = CallNames();
        // Without three calls, begin() + 3 below would run past the end.
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), Prologue());
        EXPECT_EQ(static_cast<int>(CallsNamed("glColor3f").size()), c.colourCalls);
        EXPECT_EQ(static_cast<int>(FakeGl().primitives.size()), c.segments);
        std::set<std::pair<std::pair<float, float>, std::pair<float, float>>> distinct;
        for (const FakePrimitive& p : FakeGl().primitives) {
            EXPECT_EQ(p.mode, static_cast<GLenum>(GL_LINES));
            ASSERT_EQ(p.vertices.size(), 2u);
            // minmax puts the two end points in a fixed order, so an edge drawn from A to B and
            // again from B to A is stored once.
            distinct.insert(std::minmax(p.vertices[0], p.vertices[1]));
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), c.distinctSegments);
        EXPECT_EQ(FakeGl().errors, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, WireBuiltInTest, testing::ValuesIn(BuiltInCases), ModelName);

// Three points that the wire orthographic view at the identity puts on
// (0, 0), (1, 0) and (0, 1).
const int32_t TrianglePoints[] = {3, 0, 0, 0, 0, 400, 0, 0, 0, 400};
// A count of zero and no records, for the model lists that the polyline cases do not use.
const int32_t NoList[] = {0};

// One expected line: an index into FacePalette and two indexes into the triangle's points, counted
// from 0.
struct Segment {
    int colourIndex;
    int from;
    int to;
};

struct PolylineCase {
    const char* name;
    std::vector<int32_t> polylines;
    int recordsDrawn;
    std::vector<Segment> segments;
};

// Each list is a record count, then records of a colour index, point indexes and a closing -1; -2
// in place of a colour ends the list. In the last case, 1, 0, 1, 2, -1 gives the segments 0-1 and
// 1-2 in colour 1, and 4, 2, 0, -1 gives 2-0 in colour 4.
const PolylineCase PolylineCases[] = {
    {"StopMarkerEndsTheListBeforeTheCount", {3, 1, 0, 1, -1, -2, 2, 1, 2, -1}, 1, {{1, 0, 1}}},
    {"CountZeroDrawsNothing", {0, 1, 0, 1, -1}, 0, {}},
    {"NegativeCountDrawsNothing", {-1, 1, 0, 1, -1}, 0, {}},
    {"CountEndsTheListBeforeItsRecords", {1, 1, 0, 1, -1, 2, 1, 2, -1}, 1, {{1, 0, 1}}},
    {"InnerVertexSentTwiceColourPerRecord",
     {2, 1, 0, 1, 2, -1, 4, 2, 0, -1},
     2,
     {{1, 0, 1}, {1, 1, 2}, {4, 2, 0}}},
};

void PrintTo(const PolylineCase& c, std::ostream* os) {
    *os << c.name;
}

class PolylineTest : public WireframeTest, public testing::WithParamInterface<PolylineCase> {};

TEST_P(PolylineTest, DrawsTheRecordsAndProjectsEveryVertex) {
    const PolylineCase& c = GetParam();
    Placement = Vec3f{250.0f, 0.0f, 0.0f};
    // No point projects to 99, so a vertex left unprojected shows up below, even in the cases that
    // draw nothing.
    for (int i = 0; i < 3; ++i) {
        ScreenPoints.screenX[i] = ScreenPoints.screenY[i] = 99.0f;
    }
    const Model model{TrianglePoints, NoList, NoList, NoList, c.polylines.data()};
    DrawPolylines(UnitVectorFrame, model, Projection::WireOrtho);

    const std::pair<float, float> points[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ScreenPoints.screenX[i], points[i].first) << i;
        EXPECT_EQ(ScreenPoints.screenY[i], points[i].second) << i;
    }
    std::vector<FakePrimitive> expected;
    for (const Segment& s : c.segments) {
        const RGBColour& colour = FacePalette[s.colourIndex];
        expected.push_back(FakePrimitive{
            GL_LINES, colour.red, colour.green, colour.blue, {points[s.from], points[s.to]}});
    }
    EXPECT_EQ(FakeGl().primitives, expected);
    // Counts records and not segments: the last case draws three segments with two colour calls.
    EXPECT_EQ(static_cast<int>(CallsNamed("glColor3f").size()), c.recordsDrawn);
}

INSTANTIATE_TEST_SUITE_P(Lists, PolylineTest, testing::ValuesIn(PolylineCases),
                         [](const testing::TestParamInfo<PolylineCase>& param) {
                             return std::string(param.param.name);
                         });

// Returns a copy, so a picture outlives the reset in the next call. The orientation is not reset,
// which lets two calls differ in placement alone.
std::vector<FakePrimitive> Draw(int (*draw)(), const Vec3f& placement) {
    ResetFakeGl();
    Placement = placement;
    draw();
    return FakeGl().primitives;
}

TEST_F(WireframeTest, PerspectiveIgnoresOffsetsLeftInThePlacement) {
    TurnAway();
    currentModel = AirplaneModel;
    const std::vector<FakePrimitive> centred = Draw(DrawWirePerspective, {800.0f, 0.0f, 0.0f});
    EXPECT_EQ(Draw(DrawWirePerspective, {800.0f, -250.0f, -250.0f}), centred);
    // The perspective view does more than ignore the offsets: it writes zeros back to the global
    // Placement.
    EXPECT_EQ(Placement.y, 0.0f);
    EXPECT_EQ(Placement.z, 0.0f);
}

TEST_F(WireframeTest, OrthoIgnoresDepthAndShiftsByTheOffsets) {
    TurnAway();
    currentModel = AxesModel;
    const std::vector<FakePrimitive> centred = Draw(DrawWireOrtho, {250.0f, 0.0f, 0.0f});
    EXPECT_EQ(Draw(DrawWireOrtho, {5000.0f, 0.0f, 0.0f}), centred);

    // The orthographic scale is 1/400, so y = -250 moves the picture by -0.625 across and z = 100
    // by 0.25 up. Unlike the perspective view, this one leaves Placement as it was.
    const std::vector<FakePrimitive> shifted = Draw(DrawWireOrtho, {250.0f, -250.0f, 100.0f});
    EXPECT_EQ(Placement.y, -250.0f);
    EXPECT_EQ(Placement.z, 100.0f);
    ASSERT_EQ(shifted.size(), centred.size());
    for (std::size_t i = 0; i < shifted.size(); ++i) {
        for (std::size_t v = 0; v < 2; ++v) {
            // A tolerance is needed because adding the offset before or after scaling can round
            // differently in float.
            EXPECT_NEAR(shifted[i].vertices[v].first, centred[i].vertices[v].first - 0.625f, 1e-6);
            EXPECT_NEAR(shifted[i].vertices[v].second, centred[i].vertices[v].second + 0.25f, 1e-6);
        }
    }
}

} // namespace
