/*
 * Implements gl11's device functions by appending to one process-wide log, which the tests read
 * and clear between frames. Stored vertices are kept only in that log; the device itself carries
 * just a fill level, from which each stored range gets its start. Clears, viewports and atlas
 * uploads leave no entry.
 */
#include "tests/gl11/recording_device.h"

namespace gl11_test {

std::vector<DeviceCall>& DeviceCalls() {
    static std::vector<DeviceCall> calls;
    return calls;
}

} // namespace gl11_test

namespace gl11 {

using gl11_test::DeviceCall;
using gl11_test::DeviceCalls;

bool DeviceReady(Device& device) {
    device.ready = true;
    return true;
}

void DeviceRelease(Device& device) {
    // The log outlives the device, so the fixtures clear it themselves.
    device = Device{};
}

void DeviceClear(float, float, float, float) {}
void DeviceViewport(int, int, int, int) {}
void DeviceAtlas(Device&, const uint8_t*, int, int) {}

void DeviceDraw(Device&, Primitive primitive, const Vertex* vertices, int count) {
    if (count == 0) {
        return;
    }
    DeviceCall call;
    call.what = "draw";
    call.primitive = primitive;
    call.vertices.assign(vertices, vertices + count);
    call.count = count;
    DeviceCalls().push_back(call);
}

int DeviceStore(Device& device, const Vertex* vertices, int count) {
    // A refused store leaves both the log and the fill level as they were.
    if (count == 0 || count > StoreCapacity - device.storeUsed) {
        return -1;
    }
    DeviceCall call;
    call.what = "store";
    call.vertices.assign(vertices, vertices + count);
    // Read before storeUsed grows: two runs of 18 vertices get 0, then 18.
    call.first = device.storeUsed;
    call.count = count;
    DeviceCalls().push_back(call);
    device.storeUsed += count;
    return call.first;
}

void DeviceDrawStored(Device&, Primitive primitive, int first, int count) {
    if (count == 0) {
        return;
    }
    DeviceCall call;
    call.what = "drawStored";
    call.primitive = primitive;
    call.first = first;
    call.count = count;
    DeviceCalls().push_back(call);
}

void DeviceEmptyStore(Device& device) {
    // Earlier entries stay in the log; the next store starts at 0 again.
    device.storeUsed = 0;
    DeviceCall call;
    call.what = "emptyStore";
    DeviceCalls().push_back(call);
}

} // namespace gl11
