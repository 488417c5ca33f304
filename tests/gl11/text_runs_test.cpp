// gl11's lines of text: a glCallLists of glyph lists is sent to the device
// as textured quads the first time; drawn again the same way it is stored on
// the device once and then drawn from there, the lines of a screen in one
// draw, and anything it depends on changing makes it a new line. The
// positions are worked out by hand for a 100 x 100 viewport and identity
// matrices: window x or y of w is clip 2w/100 - 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gl11/gl11.h"
#include "tests/gl11/recording_device.h"

#include <GL/gl.h>

namespace {

using gl11_test::DeviceCall;
using gl11_test::DeviceCalls;

// Glyph A: 2 x 3 pixels, moves 4 right. Glyph B: 1 x 1, moves 2 right.
// Rows bottom first, each padded to 4 bytes.
const GLubyte kGlyphA[12] = {0xC0, 0, 0, 0, 0x40, 0, 0, 0, 0x80, 0, 0, 0};
const GLubyte kGlyphB[4] = {0x80, 0, 0, 0};
// A, B, A from the raster position.
const GLubyte kLine[3] = {0, 1, 0};

struct Corners {
    float x0, y0, x1, y1;
};

// The lower left and upper right corners of quad `index` of a draw.
Corners QuadCorners(const std::vector<gl11::Vertex>& vertices, size_t index) {
    const gl11::Vertex& lowerLeft = vertices.at(index * 6);
    const gl11::Vertex& upperRight = vertices.at(index * 6 + 2);
    return {lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y};
}

void ExpectCorners(const Corners& got, const Corners& want) {
    EXPECT_FLOAT_EQ(got.x0, want.x0);
    EXPECT_FLOAT_EQ(got.y0, want.y0);
    EXPECT_FLOAT_EQ(got.x1, want.x1);
    EXPECT_FLOAT_EQ(got.y1, want.y1);
}

// What the device was asked, one word a call: "draw 18", "store 0+18",
// "drawStored 0+36", "emptyStore".
std::string Summary(const std::vector<DeviceCall>& calls) {
    std::string out;
    for (const DeviceCall& call : calls) {
        if (!out.empty()) {
            out += ", ";
        }
        out += call.what;
        if (call.what == "draw") {
            out += (call.primitive == gl11::Primitive::Lines ? " lines " : " ") +
                   std::to_string(call.count);
        } else if (call.what != "emptyStore") {
            out += " " + std::to_string(call.first) + "+" + std::to_string(call.count);
        }
    }
    return out;
}

class TextRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context = gl11::CreateContext();
        gl11::MakeCurrent(context);
        glViewport(0, 0, 100, 100);
        base = glGenLists(2);
        glNewList(base, GL_COMPILE);
        glBitmap(2, 3, 0.0f, 0.0f, 4.0f, 0.0f, kGlyphA);
        glEndList();
        glNewList(base + 1, GL_COMPILE);
        glBitmap(1, 1, 0.0f, 0.0f, 2.0f, 0.0f, kGlyphB);
        glEndList();
        glListBase(base);
        DeviceCalls().clear();
    }

    void TearDown() override {
        gl11::MakeCurrent(nullptr);
        gl11::DeleteContext(context);
        DeviceCalls().clear();
    }

    // One frame: what it draws, then everything handed to the device.
    std::vector<DeviceCall> Frame(const std::function<void()>& draw) {
        DeviceCalls().clear();
        draw();
        gl11::FlushCurrent();
        return DeviceCalls();
    }

    static void LineAt(float x, float y) {
        glRasterPos2f(x, y);
        glCallLists(3, GL_UNSIGNED_BYTE, kLine);
    }

    gl11::Context* context = nullptr;
    GLuint base = 0;
};

TEST_F(TextRunTest, ALineIsSentOnceThenStoredOnceThenDrawnFromTheStore) {
    const auto line = [] { LineAt(0.0f, 0.0f); };
    const std::vector<DeviceCall> first = Frame(line);
    ASSERT_EQ(Summary(first), "draw 18");
    // Raster (50, 50): A at 50..52 x 50..53, B at 54..55 x 50..51, A at 56..58.
    ExpectCorners(QuadCorners(first[0].vertices, 0), {0.0f, 0.0f, 0.04f, 0.06f});
    ExpectCorners(QuadCorners(first[0].vertices, 1), {0.08f, 0.0f, 0.1f, 0.02f});
    ExpectCorners(QuadCorners(first[0].vertices, 2), {0.12f, 0.0f, 0.16f, 0.06f});
    // A sits at (0, 0) in the 512 x 512 atlas, B one texel of space after it.
    EXPECT_FLOAT_EQ(first[0].vertices[2].u, 2.0f / 512);
    EXPECT_FLOAT_EQ(first[0].vertices[2].v, 3.0f / 512);
    EXPECT_FLOAT_EQ(first[0].vertices[6].u, 3.0f / 512);

    const std::vector<DeviceCall> second = Frame(line);
    ASSERT_EQ(Summary(second), "store 0+18, drawStored 0+18");
    ASSERT_EQ(second[0].vertices.size(), first[0].vertices.size());
    for (size_t i = 0; i < first[0].vertices.size(); ++i) {
        EXPECT_EQ(second[0].vertices[i].x, first[0].vertices[i].x) << i;
        EXPECT_EQ(second[0].vertices[i].y, first[0].vertices[i].y) << i;
        EXPECT_EQ(second[0].vertices[i].u, first[0].vertices[i].u) << i;
    }
    EXPECT_EQ(Summary(Frame(line)), "drawStored 0+18");
}

TEST_F(TextRunTest, TheLinesOfAScreenBecomeOneDraw) {
    const auto screen = [] {
        LineAt(0.0f, 0.0f);
        LineAt(0.0f, 0.5f);
    };
    EXPECT_EQ(Summary(Frame(screen)), "draw 36");
    EXPECT_EQ(Summary(Frame(screen)), "store 0+18, store 18+18, drawStored 0+36");
    EXPECT_EQ(Summary(Frame(screen)), "drawStored 0+36");
    // In the other order they are no longer one after the other in the store.
    EXPECT_EQ(Summary(Frame([] {
                  LineAt(0.0f, 0.5f);
                  LineAt(0.0f, 0.0f);
              })),
              "drawStored 18+18, drawStored 0+18");
}

TEST_F(TextRunTest, ALineDrawnBetweenTwoRunsStaysBetweenThem) {
    const auto screen = [] {
        LineAt(0.0f, 0.0f);
        glBegin(GL_LINES);
        glVertex2f(-0.5f, -0.5f);
        glVertex2f(0.5f, -0.5f);
        glEnd();
        LineAt(0.0f, 0.5f);
    };
    EXPECT_EQ(Summary(Frame(screen)), "draw 18, draw lines 2, draw 18");
    EXPECT_EQ(Summary(Frame(screen)),
              "store 0+18, drawStored 0+18, store 18+18, draw lines 2, drawStored 18+18");
    EXPECT_EQ(Summary(Frame(screen)), "drawStored 0+18, draw lines 2, drawStored 18+18");
}

// Whatever the quads depend on, changed after the line has been stored:
// the line is drawn anew, from the vertices it now has.
TEST_F(TextRunTest, AnotherStartColourViewportOrBaseIsAnotherLine) {
    const struct {
        const char* name;
        std::function<void()> change;
        Corners firstQuad;
        float red, green, blue;
    } cases[] = {
        // Raster (75, 50): A at 75..77.
        {"place", [] { LineAt(0.5f, 0.0f); }, {0.5f, 0.0f, 0.54f, 0.06f}, 1, 1, 1},
        // The raster position takes the current colour.
        {"colour",
         [] {
             glColor3f(1.0f, 1.0f, 0.0f);
             LineAt(0.0f, 0.0f);
         },
         {0.0f, 0.0f, 0.04f, 0.06f},
         1,
         1,
         0},
        // 200 wide, from clip x -0.5: raster x 50 as before, but A's
        // corners are at clip 2x/200 - 1, -0.5 and -0.48.
        {"viewport",
         [] {
             glViewport(0, 0, 200, 100);
             LineAt(-0.5f, 0.0f);
         },
         {-0.5f, 0.0f, -0.48f, 0.06f},
         1,
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Frame([] { LineAt(0.0f, 0.0f); });
        Frame([] { LineAt(0.0f, 0.0f); });
        const std::vector<DeviceCall> changed = Frame(c.change);
        ASSERT_EQ(Summary(changed), "draw 18");
        ExpectCorners(QuadCorners(changed[0].vertices, 0), c.firstQuad);
        EXPECT_EQ(changed[0].vertices[0].red, c.red);
        EXPECT_EQ(changed[0].vertices[0].green, c.green);
        EXPECT_EQ(changed[0].vertices[0].blue, c.blue);
    }
    // Another list base names other lists: base + 1 makes the line B, then
    // nothing (base + 2 is no list), then B.
    TearDown();
    SetUp();
    Frame([] { LineAt(0.0f, 0.0f); });
    Frame([] { LineAt(0.0f, 0.0f); });
    glListBase(base + 1);
    const std::vector<DeviceCall> shifted = Frame([] { LineAt(0.0f, 0.0f); });
    ASSERT_EQ(Summary(shifted), "draw 12");
    ExpectCorners(QuadCorners(shifted[0].vertices, 0), {0.0f, 0.0f, 0.02f, 0.02f});
    ExpectCorners(QuadCorners(shifted[0].vertices, 1), {0.04f, 0.0f, 0.06f, 0.02f});
}

TEST_F(TextRunTest, ARedefinedListEmptiesTheStoreAndTheLineIsDrawnAnew) {
    const auto line = [] { LineAt(0.0f, 0.0f); };
    Frame(line);
    Frame(line);
    ASSERT_EQ(Summary(Frame(line)), "drawStored 0+18");
    // A is now 3 wide and moves 5: A at 50..53, B at 55, A at 57..60.
    DeviceCalls().clear();
    const GLubyte wider[12] = {0xE0, 0, 0, 0, 0xE0, 0, 0, 0, 0xE0, 0, 0, 0};
    glNewList(base, GL_COMPILE);
    glBitmap(3, 3, 0.0f, 0.0f, 5.0f, 0.0f, wider);
    glEndList();
    EXPECT_EQ(Summary(DeviceCalls()), "emptyStore");
    const std::vector<DeviceCall> redrawn = Frame(line);
    ASSERT_EQ(Summary(redrawn), "draw 18");
    ExpectCorners(QuadCorners(redrawn[0].vertices, 0), {0.0f, 0.0f, 0.06f, 0.06f});
    ExpectCorners(QuadCorners(redrawn[0].vertices, 1), {0.1f, 0.0f, 0.12f, 0.02f});
    ExpectCorners(QuadCorners(redrawn[0].vertices, 2), {0.14f, 0.0f, 0.2f, 0.06f});
    EXPECT_EQ(Summary(Frame(line)), "store 0+18, drawStored 0+18");
}

TEST_F(TextRunTest, AnInvalidRasterPositionDrawsNothingAndKeepsNothing) {
    const auto outside = [] { LineAt(2.0f, 0.0f); };
    EXPECT_EQ(Summary(Frame(outside)), "");
    EXPECT_EQ(Summary(Frame(outside)), "");
}

// More lines than it remembers (64, more than any screen shows): it forgets
// them all, the store with them, and starts again from the store's beginning.
TEST_F(TextRunTest, OneLineTooManyStartsTheStoreAgain) {
    const size_t kRemembered = 64;
    const auto lineNumber = [](size_t i) {
        return [i] { LineAt(0.0f, -0.9f + 0.02f * static_cast<float>(i)); };
    };
    for (size_t i = 0; i < kRemembered; ++i) {
        Frame(lineNumber(i));
        ASSERT_EQ(Summary(Frame(lineNumber(i))), "store " + std::to_string(18 * i) +
                                                     "+18, drawStored " + std::to_string(18 * i) +
                                                     "+18");
    }
    EXPECT_EQ(Summary(Frame(lineNumber(kRemembered))), "draw 18, emptyStore");
    EXPECT_EQ(Summary(Frame(lineNumber(kRemembered))), "store 0+18, drawStored 0+18");
    EXPECT_EQ(Summary(Frame(lineNumber(0))), "draw 18") << "forgotten";
}

} // namespace
