// gl11 draws what the program asks of it and refuses the rest loudly: a
// refused call keeps the error OpenGL would keep, says on standard error
// what was refused (once a context), and changes nothing the device sees.
// The values refused are written here by hand, as OpenGL numbers them: gl11
// itself no longer names them. Positions are clip coordinates with identity
// matrices, so a vertex comes out as it went in.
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

// OpenGL's own numbers for what the program never passes.
constexpr GLenum kPoints = 0x0000;
constexpr GLenum kLineLoop = 0x0002;
constexpr GLenum kLineStrip = 0x0003;
constexpr GLenum kTriangles = 0x0004;
constexpr GLenum kTriangleStrip = 0x0005;
constexpr GLenum kTriangleFan = 0x0006;
constexpr GLenum kQuads = 0x0007;
constexpr GLenum kQuadStrip = 0x0008;
constexpr GLenum kCompileAndExecute = 0x1301;
constexpr GLenum kByte = 0x1400;
constexpr GLenum kUnsignedShort = 0x1403;
constexpr GLenum kUnsignedInt = 0x1405;
constexpr GLbitfield kCurrentBit = 0x00000001;
constexpr GLbitfield kDepthBufferBit = 0x00000100;
constexpr GLbitfield kLightingBit = 0x00000040;
constexpr GLbitfield kViewportBit = 0x00000800;
constexpr GLbitfield kTransformBit = 0x00001000;
constexpr GLbitfield kAllAttribBits = 0x000FFFFF;
constexpr GLenum kFlat = 0x1D00;
constexpr GLenum kTexture = 0x1702;

// Glyph: 1 x 1 pixel, moves 2 right.
const GLubyte kDot[4] = {0x80, 0, 0, 0};

class Gl11Test : public ::testing::Test {
  protected:
    void SetUp() override {
        context = gl11::CreateContext();
        gl11::MakeCurrent(context);
        glViewport(0, 0, 100, 100);
        base = glGenLists(1);
        glNewList(base, GL_COMPILE);
        glBitmap(1, 1, 0.0f, 0.0f, 2.0f, 0.0f, kDot);
        glEndList();
        gl11::FlushCurrent();
        ASSERT_EQ(gl11::TakeError(), static_cast<unsigned>(GL_NO_ERROR));
        DeviceCalls().clear();
    }

    void TearDown() override {
        gl11::MakeCurrent(nullptr);
        gl11::DeleteContext(context);
        DeviceCalls().clear();
    }

    // What the device was asked to draw, once everything waiting is drawn.
    static std::vector<DeviceCall> Drawn() {
        gl11::FlushCurrent();
        std::vector<DeviceCall> drawn;
        for (const DeviceCall& call : DeviceCalls()) {
            if (call.what == "draw" || call.what == "drawStored") {
                drawn.push_back(call);
            }
        }
        return drawn;
    }

    // The calls done twice, with standard error caught: what was said.
    static std::string Said(const std::function<void()>& calls) {
        testing::internal::CaptureStderr();
        calls();
        calls();
        return testing::internal::GetCapturedStderr();
    }

    gl11::Context* context = nullptr;
    GLuint base = 0;
};

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

void Square(GLenum mode) {
    glBegin(mode);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
}

void Dot() {
    glRasterPos2f(0.0f, 0.0f);
    const GLubyte name = 0;
    glCallLists(1, GL_UNSIGNED_BYTE, &name);
}

TEST_F(Gl11Test, ACallTheProgramNeverMakesIsRefusedSaidOnceAndDrawsNothing) {
    const struct {
        const char* name;
        std::function<void()> calls;
        GLenum error;
        const char* said; // the start of its line on standard error
    } cases[] = {
        {"points", [] { Square(kPoints); }, GL_INVALID_ENUM, "gl11: glBegin: mode 0x0:"},
        {"line loop", [] { Square(kLineLoop); }, GL_INVALID_ENUM, "gl11: glBegin: mode 0x2:"},
        {"line strip", [] { Square(kLineStrip); }, GL_INVALID_ENUM, "gl11: glBegin: mode 0x3:"},
        {"triangles", [] { Square(kTriangles); }, GL_INVALID_ENUM, "gl11: glBegin: mode 0x4:"},
        {"triangle strip", [] { Square(kTriangleStrip); }, GL_INVALID_ENUM,
         "gl11: glBegin: mode 0x5:"},
        {"triangle fan", [] { Square(kTriangleFan); }, GL_INVALID_ENUM, "gl11: glBegin: mode 0x6:"},
        {"quads", [] { Square(kQuads); }, GL_INVALID_ENUM, "gl11: glBegin: mode 0x7:"},
        {"quad strip", [] { Square(kQuadStrip); }, GL_INVALID_ENUM, "gl11: glBegin: mode 0x8:"},
        // Compiled and executed at once: nothing compiled, nothing drawn.
        {"compile and execute",
         [] {
             glRasterPos2f(0.0f, 0.0f);
             glNewList(7, kCompileAndExecute);
             glBitmap(1, 1, 0.0f, 0.0f, 2.0f, 0.0f, kDot);
             glEndList();
             const GLubyte name = 7;
             glListBase(0);
             glCallLists(1, GL_UNSIGNED_BYTE, &name);
         },
         GL_INVALID_ENUM, "gl11: glNewList: mode 0x1301:"},
        {"names as signed bytes",
         [] {
             glRasterPos2f(0.0f, 0.0f);
             const signed char name = 0;
             glCallLists(1, kByte, &name);
         },
         GL_INVALID_ENUM, "gl11: glCallLists: type 0x1400:"},
        {"names as shorts",
         [] {
             glRasterPos2f(0.0f, 0.0f);
             const unsigned short name = 0;
             glCallLists(1, kUnsignedShort, &name);
         },
         GL_INVALID_ENUM, "gl11: glCallLists: type 0x1403:"},
        {"names as ints",
         [] {
             glRasterPos2f(0.0f, 0.0f);
             const GLuint name = 0;
             glCallLists(1, kUnsignedInt, &name);
         },
         GL_INVALID_ENUM, "gl11: glCallLists: type 0x1405:"},
        {"a bitmap of its own",
         [] {
             glRasterPos2f(0.0f, 0.0f);
             glBitmap(1, 1, 0.0f, 0.0f, 2.0f, 0.0f, kDot);
         },
         GL_INVALID_OPERATION, "gl11: glBitmap:"},
        {"depth cleared", [] { glClear(GL_COLOR_BUFFER_BIT | kDepthBufferBit); }, GL_INVALID_VALUE,
         "gl11: glClear: mask 0x4100:"},
        {"flat shading", [] { glShadeModel(kFlat); }, GL_INVALID_ENUM,
         "gl11: glShadeModel: mode 0x1d00:"},
        {"texture matrix", [] { glMatrixMode(kTexture); }, GL_INVALID_ENUM,
         "gl11: glMatrixMode: mode 0x1702:"},
        {"a vertex outside glBegin", [] { glVertex2f(0.0f, 0.0f); }, GL_INVALID_OPERATION,
         "gl11: glVertex2f:"},
        {"glEnd alone", [] { glEnd(); }, GL_INVALID_OPERATION, "gl11: glEnd:"},
        {"a raster position between glBegin and glEnd",
         [] {
             glBegin(GL_LINES);
             glRasterPos2f(0.0f, 0.0f);
             glEnd();
         },
         GL_INVALID_OPERATION, "gl11: glRasterPos2f: not allowed between glBegin and glEnd"},
        {"a line inside a list",
         [] {
             glNewList(7, GL_COMPILE);
             Square(GL_LINES);
             glEndList();
         },
         GL_INVALID_OPERATION, "gl11: glBegin: a display list here holds glBitmap only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const std::string said = Said(c.calls);
        EXPECT_EQ(gl11::TakeError(), c.error);
        EXPECT_EQ(gl11::TakeError(), static_cast<unsigned>(GL_NO_ERROR)) << "kept once";
        EXPECT_EQ(Occurrences(said, c.said), 1u) << said;
        EXPECT_TRUE(Drawn().empty());
    }
}

TEST_F(Gl11Test, AnAttributeGroupOtherThanTheListBaseIsRefused) {
    const GLbitfield groups[] = {kCurrentBit,
                                 kLightingBit,
                                 kViewportBit,
                                 kTransformBit,
                                 GL_COLOR_BUFFER_BIT,
                                 kAllAttribBits,
                                 GL_LIST_BIT | kCurrentBit};
    for (const GLbitfield group : groups) {
        SCOPED_TRACE(group);
        TearDown();
        SetUp();
        const std::string said = Said([group] { glPushAttrib(group); });
        EXPECT_EQ(gl11::TakeError(), static_cast<unsigned>(GL_INVALID_VALUE));
        EXPECT_EQ(Occurrences(said, "gl11: glPushAttrib: mask"), 1u) << said;
        // Nothing was pushed, so there is nothing to pop.
        glPopAttrib();
        EXPECT_EQ(gl11::TakeError(), static_cast<unsigned>(GL_STACK_UNDERFLOW));
    }
}

// The list base pushed around a line of text comes back: the dot drawn
// after the pop is the one at base, not at the base set between.
TEST_F(Gl11Test, ThePushedListBaseComesBack) {
    glListBase(base);
    glPushAttrib(GL_LIST_BIT);
    glListBase(base + 100);
    glPopAttrib();
    Dot();
    const std::vector<DeviceCall> drawn = Drawn();
    EXPECT_EQ(gl11::TakeError(), static_cast<unsigned>(GL_NO_ERROR));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].count, 6);
}

TEST_F(Gl11Test, TheFirstErrorIsKeptUntilAsked) {
    glEnd();
    glBegin(kQuads);
    EXPECT_EQ(gl11::TakeError(), static_cast<unsigned>(GL_INVALID_OPERATION));
    EXPECT_EQ(gl11::TakeError(), static_cast<unsigned>(GL_NO_ERROR));
}

// The faces are convex polygons: the fan of triangles about the first
// vertex, each vertex with its own colour. Lines go in pairs; an odd last
// vertex makes none.
TEST_F(Gl11Test, APolygonIsItsFanAndLinesArePairs) {
    glBegin(GL_POLYGON);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex2f(-0.5f, -0.5f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex2f(0.5f, -0.5f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex2f(0.5f, 0.5f);
    // Clamped as it is given: 2 is 1, -1 is 0.
    glColor3f(2.0f, -1.0f, 1.0f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    glBegin(GL_LINES);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(0.25f, 0.0f);
    glVertex2f(0.5f, 0.0f);
    glEnd();
    const std::vector<DeviceCall> drawn = Drawn();
    EXPECT_EQ(gl11::TakeError(), static_cast<unsigned>(GL_NO_ERROR));
    ASSERT_EQ(drawn.size(), 2u);
    const struct {
        float x, y, red, green, blue;
    } fan[6] = {
        {-0.5f, -0.5f, 1, 0, 0}, {0.5f, -0.5f, 0, 1, 0}, {0.5f, 0.5f, 0, 0, 1},
        {-0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 0, 0, 1},  {-0.5f, 0.5f, 1, 0, 1},
    };
    ASSERT_EQ(drawn[0].primitive, gl11::Primitive::Triangles);
    ASSERT_EQ(drawn[0].vertices.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[0].vertices[i].x, fan[i].x);
        EXPECT_EQ(drawn[0].vertices[i].y, fan[i].y);
        EXPECT_EQ(drawn[0].vertices[i].red, fan[i].red);
        EXPECT_EQ(drawn[0].vertices[i].green, fan[i].green);
        EXPECT_EQ(drawn[0].vertices[i].blue, fan[i].blue);
    }
    ASSERT_EQ(drawn[1].primitive, gl11::Primitive::Lines);
    ASSERT_EQ(drawn[1].vertices.size(), 2u);
    EXPECT_EQ(drawn[1].vertices[1].x, 0.25f);
}

// gluPerspective(90, 1, 1, 3) after glTranslatef(0, 0, -2) in the modelview:
// the point (1, 0) is at (1, 0, -2) in the eye, and the projection gives
// x = 1, y = 0, z = -(3 + 1)/(3 - 1) * -2 - 2*1*3/(3 - 1) = 1, w = 2.
TEST_F(Gl11Test, APointGoesThroughTheModelviewThenTheProjection) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 1.0, 1.0, 3.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -2.0f);
    glBegin(GL_LINES);
    glVertex2f(1.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glEnd();
    const std::vector<DeviceCall> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    const gl11::Vertex& v = drawn[0].vertices.at(0);
    EXPECT_NEAR(v.x, 1.0f, 1e-6);
    EXPECT_NEAR(v.y, 0.0f, 1e-6);
    EXPECT_NEAR(v.z, 1.0f, 1e-6);
    EXPECT_NEAR(v.w, 2.0f, 1e-6);
}

} // namespace
