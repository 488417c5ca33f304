// A device for gl11 that draws nothing and writes down what it is asked:
// each draw's primitive and vertices, each stored range, each emptying of
// the store. It keeps its store as a real one would, from 0 upwards.
#pragma once

#include <string>
#include <vector>

#include "gl11/backend.h"

namespace gl11_test {

struct DeviceCall {
    std::string what; // "draw", "store", "drawStored", "emptyStore"
    gl11::Primitive primitive = gl11::Primitive::Triangles;
    std::vector<gl11::Vertex> vertices; // draw, store
    int first = 0;                      // store (where it went), drawStored
    int count = 0;
};

std::vector<DeviceCall>& DeviceCalls();

} // namespace gl11_test
