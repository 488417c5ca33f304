// A GL that does nothing, for measuring the system's own drawing work. Each
// entry of platform/gl_calls.h only counts that it was called.
#pragma once

#include <cstdint>

// GL calls made since the start of the run.
extern uint64_t nullGlCalls;
