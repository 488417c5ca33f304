// What the OpenGL 1.1 layer asks of an OpenGL ES 2 device: clear, viewport,
// one glyph atlas and batches of transformed vertices. Kept free of both GL
// headers, so the 1.1 side and the ES 2 side never meet in one file. The
// tests provide a device of their own that records what it is asked.
#pragma once

#include <cstdint>

namespace gl11 {

// A vertex already in clip coordinates; u < 0 means untextured.
struct Vertex {
    float x, y, z, w;
    float red, green, blue;
    float u, v;
};

enum class Primitive { Lines, Triangles };

// The device objects of one context; made on first use in that context.
struct Device {
    bool ready = false;
    bool failed = false;
    unsigned program = 0;
    unsigned buffer = 0;
    unsigned atlas = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
    int positionSlot = -1;
    int colourSlot = -1;
    int texcoordSlot = -1;
    unsigned bound = 0; // the buffer the vertex attributes read
    unsigned store = 0; // vertices kept to be drawn again, StoreCapacity of them
    int storeUsed = 0;
};

constexpr int StoreCapacity = 65536;

bool DeviceReady(Device& device);
void DeviceRelease(Device& device);
void DeviceClear(float red, float green, float blue, float alpha);
void DeviceViewport(int x, int y, int width, int height);
// The whole atlas, one byte per texel (nonzero: ink).
void DeviceAtlas(Device& device, const uint8_t* texels, int width, int height);
void DeviceDraw(Device& device, Primitive primitive, const Vertex* vertices, int count);
// Vertices kept on the device, to be drawn again without being sent again:
// where they start in the device's store, -1 when it has no room for them.
int DeviceStore(Device& device, const Vertex* vertices, int count);
void DeviceDrawStored(Device& device, Primitive primitive, int first, int count);
// Everything stored is forgotten; the store is filled again from the start.
void DeviceEmptyStore(Device& device);

} // namespace gl11
