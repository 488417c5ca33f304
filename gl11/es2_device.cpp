// The OpenGL ES 2 side: one shader pair for lines, polygons and glyphs
// alike, one streamed vertex buffer, one alpha texture for the glyphs. It
// refuses nothing the 1.1 side asks; a device it cannot build (a shader that
// does not compile or link) says why on standard error and draws nothing.
#include <cstddef>
#include <cstdio>

#ifdef __EMSCRIPTEN__
// Emscripten names its WebGL calls emscripten_gl* as well, so that these
// can be called while gl11 defines the GL 1.1 names itself.
#include <webgl/webgl1.h>
// ES2(glClear) becomes emscripten_glClear. Every device call here has to go through the macro; a
// bare glClear would name gl11's own function.
#define ES2(name) emscripten_##name
#else
#include <GLES2/gl2.h>
#define ES2(name) name
#endif

#include "gl11/backend.h"

namespace gl11 {
namespace {

// The position passes through untouched because the matrices were applied on the CPU. Build looks
// the three attributes up by these names, so a name changed here must change there too.
const char* const vertexSource = "attribute vec4 position;\n"
                                 "attribute vec3 colour;\n"
                                 "attribute vec2 texcoord;\n"
                                 "varying vec3 vColour;\n"
                                 "varying vec2 vTexcoord;\n"
                                 "void main() {\n"
                                 "  vColour = colour;\n"
                                 "  vTexcoord = texcoord;\n"
                                 "  gl_Position = position;\n"
                                 "}\n";

// A glyph's texel is ink or not: a bitmap draws whole pixels or none.
const char* const fragmentSource = "precision mediump float;\n"
                                   "uniform sampler2D atlas;\n"
                                   "varying vec3 vColour;\n"
                                   "varying vec2 vTexcoord;\n"
                                   "void main() {\n"
                                   "  if (vTexcoord.x >= 0.0 &&\n"
                                   "      texture2D(atlas, vTexcoord).a < 0.5) discard;\n"
                                   "  gl_FragColor = vec4(vColour, 1.0);\n"
                                   "}\n";

// Gives 0 on failure, with the log printed and the shader deleted; otherwise the caller must
// delete the shader.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = ES2(glCreateShader)(kind);
    ES2(glShaderSource)(shader, 1, &source, nullptr);
    ES2(glCompileShader)(shader);
    GLint ok = 0;
    ES2(glGetShaderiv)(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = "";
        ES2(glGetShaderInfoLog)(shader, sizeof log, nullptr, log);
        fprintf(stderr, "gl11: shader: %s\n", log);
        ES2(glDeleteShader)(shader);
        return 0;
    }
    return shader;
}

// Points the vertex attributes at a buffer of Vertex.
void ReadFrom(Device& device, GLuint buffer) {
    // Must come first: glVertexAttribPointer ties each attribute to the buffer bound at that
    // moment.
    ES2(glBindBuffer)(GL_ARRAY_BUFFER, buffer);
    // Nine floats make 36 bytes a vertex, with position at byte 0, colour at 16 and texcoord at
    // 28.
    const GLsizei stride = sizeof(Vertex);
    ES2(glVertexAttribPointer)
    (device.positionSlot, 4, GL_FLOAT, GL_FALSE, stride,
     reinterpret_cast<const void*>(offsetof(Vertex, x)));
    ES2(glVertexAttribPointer)
    (device.colourSlot, 3, GL_FLOAT, GL_FALSE, stride,
     reinterpret_cast<const void*>(offsetof(Vertex, red)));
    ES2(glVertexAttribPointer)
    (device.texcoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
     reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // ReadFrom is the one place that binds GL_ARRAY_BUFFER, so this also tells which buffer an
    // upload will write to. Binding elsewhere without updating it would send vertices to the wrong
    // buffer.
    device.bound = buffer;
}

GLenum Mode(Primitive primitive) {
    return primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES;
}

// Needs the device's own context current. The program, the enabled attributes and the bound
// texture are set here once, and the draws rely on them staying so.
bool Build(Device& device) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Tested after both compiles, so that errors in both shaders are printed in one go.
    if (vertex == 0 || fragment == 0) {
        return false;
    }
    device.program = ES2(glCreateProgram)();
    ES2(glAttachShader)(device.program, vertex);
    ES2(glAttachShader)(device.program, fragment);
    ES2(glLinkProgram)(device.program);
    // An attached shader is only marked for deletion and lives on until the program goes.
    ES2(glDeleteShader)(vertex);
    ES2(glDeleteShader)(fragment);
    GLint ok = 0;
    ES2(glGetProgramiv)(device.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        fprintf(stderr, "gl11: the shader program does not link\n");
        return false;
    }
    // Linking assigns the slots, so they can be asked for only now.
    device.positionSlot = ES2(glGetAttribLocation)(device.program, "position");
    device.colourSlot = ES2(glGetAttribLocation)(device.program, "colour");
    device.texcoordSlot = ES2(glGetAttribLocation)(device.program, "texcoord");
    // glUniform1i sets the program in use, so this comes first. The 0 is texture unit GL_TEXTURE0,
    // where the atlas is bound below.
    ES2(glUseProgram)(device.program);
    ES2(glUniform1i)(ES2(glGetUniformLocation)(device.program, "atlas"), 0);

    ES2(glGenBuffers)(1, &device.buffer);
    ES2(glEnableVertexAttribArray)(device.positionSlot);
    ES2(glEnableVertexAttribArray)(device.colourSlot);
    ES2(glEnableVertexAttribArray)(device.texcoordSlot);
    ReadFrom(device, device.buffer);

    ES2(glGenTextures)(1, &device.atlas);
    ES2(glActiveTexture)(GL_TEXTURE0);
    ES2(glBindTexture)(GL_TEXTURE_2D, device.atlas);
    // The default minifying filter wants mipmaps, which the atlas lacks, and would leave the
    // texture incomplete. Nearest also keeps a texel's ink from mixing with its neighbours.
    ES2(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    ES2(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ES2(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    ES2(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Atlas rows are packed bytes. With the default alignment of 4, a row 5 texels wide would be
    // read as 8 bytes.
    ES2(glPixelStorei)(GL_UNPACK_ALIGNMENT, 1);
    // OpenGL 1.1 enables nothing by default; ES 2 dithers.
    ES2(glDisable)(GL_DITHER);
    return true;
}

} // namespace

// A failed build is remembered, so it is tried and reported once, not at every draw, until
// DeviceRelease resets the device.
bool DeviceReady(Device& device) {
    if (!device.ready && !device.failed) {
        device.ready = Build(device);
        device.failed = !device.ready;
    }
    return device.ready;
}

void DeviceRelease(Device& device) {
    if (device.ready) {
        ES2(glDeleteTextures)(1, &device.atlas);
        ES2(glDeleteBuffers)(1, &device.buffer);
        if (device.store != 0) {
            ES2(glDeleteBuffers)(1, &device.store);
        }
        ES2(glDeleteProgram)(device.program);
    }
    // Back to the starting state: no old name can be used again, and a later DeviceReady would
    // build afresh.
    device = Device{};
}

void DeviceClear(float red, float green, float blue, float alpha) {
    ES2(glClearColor)(red, green, blue, alpha);
    ES2(glClear)(GL_COLOR_BUFFER_BIT);
}

void DeviceViewport(int x, int y, int width, int height) {
    ES2(glViewport)(x, y, width, height);
}

void DeviceAtlas(Device& device, const uint8_t* texels, int width, int height) {
    if (!DeviceReady(device)) {
        return;
    }
    ES2(glBindTexture)(GL_TEXTURE_2D, device.atlas);
    // The sizes start at 0, so the first upload allocates the texture; later ones of the same size
    // rewrite all its texels in place.
    if (width != device.atlasWidth || height != device.atlasHeight) {
        ES2(glTexImage2D)
        (GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels);
        device.atlasWidth = width;
        device.atlasHeight = height;
    } else {
        ES2(glTexSubImage2D)
        (GL_TEXTURE_2D, 0, 0, 0, width, height, GL_ALPHA, GL_UNSIGNED_BYTE, texels);
    }
}

void DeviceDraw(Device& device, Primitive primitive, const Vertex* vertices, int count) {
    if (count == 0 || !DeviceReady(device)) {
        return;
    }
    // Without this, after a stored draw, the glBufferData below would replace the store's contents
    // with this batch.
    if (device.bound != device.buffer) {
        ReadFrom(device, device.buffer);
    }
    // Each batch replaces the buffer's whole contents, which is why the draw starts at vertex 0.
    ES2(glBufferData)
    (GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    ES2(glDrawArrays)(Mode(primitive), 0, count);
}

int DeviceStore(Device& device, const Vertex* vertices, int count) {
    // All or nothing: with 65530 vertices stored, 6 more fit and 7 give -1. The caller then sends
    // the run as ordinary vertices.
    if (count == 0 || count > StoreCapacity - device.storeUsed || !DeviceReady(device)) {
        return -1;
    }
    if (device.store == 0) {
        ES2(glGenBuffers)(1, &device.store);
        if (device.store == 0) {
            return -1;
        }
        ReadFrom(device, device.store);
        // Room for the whole store is taken at once, 65536 times 36 bytes or 2.25 MiB, because
        // glBufferSubData can only fill storage that exists.
        ES2(glBufferData)
        (GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(StoreCapacity * sizeof(Vertex)), nullptr,
         GL_STATIC_DRAW);
    } else if (device.bound != device.store) {
        ReadFrom(device, device.store);
    }
    // New vertices go after those in use, so ranges handed out earlier, even ones waiting to be
    // drawn, stay intact.
    const int first = device.storeUsed;
    ES2(glBufferSubData)
    (GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Vertex)),
     static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices);
    device.storeUsed += count;
    return first;
}

// Counts in vertices, not bytes. No DeviceReady is needed, since a nonzero store exists only on a
// device already built.
void DeviceDrawStored(Device& device, Primitive primitive, int first, int count) {
    if (count == 0 || device.store == 0) {
        return;
    }
    if (device.bound != device.store) {
        ReadFrom(device, device.store);
    }
    ES2(glDrawArrays)(Mode(primitive), first, count);
}

// The buffer stays and is overwritten from vertex 0, so starts handed out before no longer hold.
// Draw what waits from the store first and drop the kept starts, as ForgetDrawnRuns does.
void DeviceEmptyStore(Device& device) {
    device.storeUsed = 0;
}

} // namespace gl11
