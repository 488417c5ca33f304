/*
 * Checks DrawInstructions by reading back the GL calls, primitives, glyphs and raster positions
 * that the fakes record. The fixture prepares the window, pipeline, font and orientation, then
 * empties the call log so that a test sees only what it draws itself. The tests cover the order of
 * calls and the text, the geometry of the axes figure, and independence from whatever placement
 * and model were set before.
 */
#include "engine/instructions.h"

#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame.h"
#include "engine/pipeline.h"
#include "platform/text.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"
#include "tests/unit/text_window.h"

namespace {

// The window is opened before its device context goes to BuildTextFont. The log is cleared last,
// because calls made during setup would otherwise break the exact comparison of call names.
class InstructionsTest : public testing::Test {
  protected:
    void SetUp() override {
        OpenWindowForText();
        ResetPipelineState();
        BuildTextFont(DisplayWindow.hDC);
        ResetOrientation();
        ClearCallLog();
    }
};

// One expected line of text: the grid cell given to SetTextCursor, the glColor3f colour and the
// exact string.
struct Line {
    int32_t column;
    int32_t row;
    float red;
    float green;
    float blue;
    std::string text;
};

// The order matters, because entry i is compared with the i-th text call, colour and raster
// position. The left block is drawn completely before the one at column 36.
const Line ExpectedLines[] = {
    {0, 3, 0, 1, 0, "Object's Frame of Reference"},
    {0, 4, 0, 0, 1, "Roll: Left Arrow, Right Arrow"},
    {0, 5, 0, 0, 1, "Pitch: Up Arrow, Down Arrow"},
    {0, 6, 0, 0, 1, "Yaw: End, Pg Dn"},
    {36, 3, 0, 1, 0, "Universe's Frame of Reference"},
    {36, 4, 0, 0, 1, "Roll: CTL Left Arrow, CTL Right Arrow"},
    {36, 5, 0, 0, 1, "Pitch: CTL Up Arrow, CTL Down Arrow"},
    {36, 6, 0, 0, 1, "Yaw: CTL End, CTL Pg Dn"},
};

TEST_F(InstructionsTest, AxesFigureThenTheKeySummaryInTableOrder) {
    // Starts from values the drawing must replace. Both stay replaced after the call, so a caller
    // that needs its own placement or model has to set them again.
    Placement = Vec3f{200.0f, 0.0f, 0.0f};
    currentModel = SquareModel;
    EXPECT_EQ(DrawInstructions(), 0);
    EXPECT_EQ(Placement.x, 250.0f);
    EXPECT_EQ(Placement.y, -250.0f);
    EXPECT_EQ(Placement.z, -250.0f);
    EXPECT_EQ(currentModel, AxesModel);

    // The Axes' eight polylines in the wire orthographic view: eleven segments.
    std::vector<std::string> names = {"glClear", "glLoadIdentity", "glTranslatef"};
    // One entry per polyline, adding up to 11. The colour is set once for each polyline, but each
    // segment has its own glBegin and glEnd pair.
    const int segmentsPerPolyline[] = {1, 1, 1, 1, 1, 2, 1, 3};
    for (int segments : segmentsPerPolyline) {
        names.push_back("glColor3f");
        for (int i = 0; i < segments; ++i) {
            names.insert(names.end(), {"glBegin", "glVertex2f", "glVertex2f", "glEnd"});
        }
    }
    names.insert(names.end(), {"glLoadIdentity", "glTranslatef"});
    for (std::size_t i = 0; i < std::size(ExpectedLines); ++i) {
        names.insert(names.end(), {"glColor3f", "glRasterPos2f", "glPushAttrib", "glListBase",
                                   "glCallLists", "glPopAttrib"});
    }
    // The full list has 105 names: 3 to begin, 8 colours, 11 * 4 for segments, 2 before the text
    // and 8 * 6 for the lines.
    ASSERT_EQ(CallNames(), names);

    // At the reset orientation the origin sits 0.625 left of and below the centre,
    // and the y axis reaches 1.25 to the right of it.
    const FakePrimitive& yAxis = FakeGl().primitives.at(1);
    // Index 1 is the y axis because the x axis is drawn first. Its far end is at model y = 500,
    // and (500 - 250) / 400 = 0.625.
    EXPECT_EQ(yAxis.vertices,
              (std::vector<std::pair<float, float>>{{-0.625f, -0.625f}, {0.625f, -0.625f}}));
    // Index 1 is the translation made before the text; index 0 belongs to the figure.
    EXPECT_EQ(CallsNamed("glTranslatef").at(1).args, (std::vector<double>{0.0, 0.0, -12.0}));

    // The colour is set before the cursor, so the text is drawn in it.
    ASSERT_FALSE(FakeGl().glyphs.empty());
    // OpenGL latches the current colour when the raster position is set, so a colour set after it
    // would not reach the glyphs. The first line is green and the last is blue.
    EXPECT_EQ(FakeGl().glyphs.front().raster.green, 1.0f);
    EXPECT_EQ(FakeGl().glyphs.back().raster.blue, 1.0f);

    const std::vector<RecordedCall> colours = CallsNamed("glColor3f");
    const std::vector<RecordedCall> texts = CallsNamed("glCallLists");
    // The figure's polylines also set colours, so the text colours are the last 8 of 16 and start
    // at index 8.
    const std::size_t firstTextColour = colours.size() - std::size(ExpectedLines);
    for (std::size_t i = 0; i < std::size(ExpectedLines); ++i) {
        const Line& line = ExpectedLines[i];
        EXPECT_EQ(colours[firstTextColour + i].args,
                  (std::vector<double>{line.red, line.green, line.blue}))
            << i;
        EXPECT_EQ(texts[i].text, line.text) << i;
    }
    // Each line at its own grid cell.
    const std::vector<FakeRasterPos> placed = FakeGl().rasterPositions;
    // The positions were copied beforehand because each SetTextCursor call below records a further
    // one. Replaying a cell shows that the line used it, without fixing its coordinates here.
    ASSERT_EQ(placed.size(), std::size(ExpectedLines));
    for (std::size_t i = 0; i < std::size(ExpectedLines); ++i) {
        SetTextCursor(ExpectedLines[i].column, ExpectedLines[i].row);
        EXPECT_EQ(placed[i].x, FakeGl().rasterPositions.back().x) << i;
        EXPECT_EQ(placed[i].y, FakeGl().rasterPositions.back().y) << i;
    }
}

// Every segment of the axes figure at the reset orientation, worked out by
// hand: a point (x, y, z) of the Axes model, placed at (250, -250, -250) and
// seen orthographically at 0.0025 a unit, lands at ((y - 250) / 400,
// (z - 250) / 400); x plays no part. The x axis is seen end-on, and so is
// each stroke of its X: both ends of each land on the same point.
TEST_F(InstructionsTest, EverySegmentOfTheAxesFigureAtTheResetOrientation) {
    struct Segment {
        const char* what;
        float red;
        float green;
        float blue;
        float x0;
        float y0;
        float x1;
        float y1;
    };
    // In drawing order. For example, the stem of the Y runs from model (y, z) = (600, 0) to (600,
    // -75), and (-75 - 250) / 400 = -0.8125.
    const Segment expected[] = {
        {"x axis", 0, 0, 1, -0.625f, -0.625f, -0.625f, -0.625f},
        {"y axis", 0, 1, 0, -0.625f, -0.625f, 0.625f, -0.625f},
        {"z axis", 1, 0, 0, -0.625f, -0.625f, -0.625f, 0.625f},
        {"X, first stroke", 0, 0, 1, -0.625f, -0.75f, -0.625f, -0.5f},
        {"X, second stroke", 0, 0, 1, -0.625f, -0.5f, -0.625f, -0.75f},
        {"Y, left arm", 0, 1, 0, 0.75f, -0.4375f, 0.875f, -0.625f},
        {"Y, stem", 0, 1, 0, 0.875f, -0.625f, 0.875f, -0.8125f},
        {"Y, right arm", 0, 1, 0, 0.875f, -0.625f, 1.0f, -0.4375f},
        {"Z, top bar", 1, 0, 0, -0.75f, 0.9375f, -0.5f, 0.9375f},
        {"Z, diagonal", 1, 0, 0, -0.5f, 0.9375f, -0.75f, 0.75f},
        {"Z, bottom bar", 1, 0, 0, -0.75f, 0.75f, -0.5f, 0.75f},
    };
    DrawInstructions();
    const std::vector<FakePrimitive>& drawn = FakeGl().primitives;
    // Stops the test on a mismatch, since the loop indexes both lists together.
    ASSERT_EQ(drawn.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Segment& e = expected[i];
        SCOPED_TRACE(e.what);
        EXPECT_EQ(drawn[i].mode, static_cast<GLenum>(GL_LINES));
        EXPECT_EQ(drawn[i].red, e.red);
        EXPECT_EQ(drawn[i].green, e.green);
        EXPECT_EQ(drawn[i].blue, e.blue);
        ASSERT_EQ(drawn[i].vertices.size(), 2u);
        EXPECT_FLOAT_EQ(drawn[i].vertices[0].first, e.x0);
        EXPECT_FLOAT_EQ(drawn[i].vertices[0].second, e.y0);
        EXPECT_FLOAT_EQ(drawn[i].vertices[1].first, e.x1);
        EXPECT_FLOAT_EQ(drawn[i].vertices[1].second, e.y1);
    }
}

TEST_F(InstructionsTest, SamePictureWhateverThePlacementAndModelWere) {
    // Tilts the frame by about 27 degrees, so the comparison isn't limited to the reset
    // orientation. It is not reset between the two drawings, so both must start from the same
    // tilt.
    for (int i = 0; i < 6; ++i) {
        PitchObject(RotationStep.cosStep, RotationStep.sinStep);
    }
    Placement = Vec3f{200.0f, 0.0f, 0.0f};
    currentModel = SquareModel;
    DrawInstructions();
    // Taken as a copy, because the log is cleared before the second drawing.
    const std::vector<RecordedCall> first = CallLog();

    ClearCallLog();
    Placement = Vec3f{800.0f, 90.0f, -40.0f};
    currentModel = AirplaneModel;
    DrawInstructions();
    // Equal lengths are required first, because the loop reads both logs by the same index.
    ASSERT_EQ(CallLog().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(CallLog()[i].name, first[i].name) << i;
        EXPECT_EQ(CallLog()[i].args, first[i].args) << i;
        EXPECT_EQ(CallLog()[i].text, first[i].text) << i;
    }
}

} // namespace
