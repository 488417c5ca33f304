// The null side's state as one struct, and its resets: StartAfresh, the
// core's reset and then the whole of the side's; ForgetAll, what a test
// scripts and records.
// Refuses nothing: it only keeps and resets.
#include "compat/core/state.h"
#include "compat/null/objects.h"

namespace compat::null {

NullState& Null() {
    static NullState* const state = new NullState;
    return *state;
}

void StartAfresh() {
    ResetCore();
    NullState& state = Null();
    const DWORD clock = state.clock;
    state = NullState{};
    state.clock = clock;
}

void ForgetAll() {
    NullState& state = Null();
    state.held.clear();
    state.toggled.clear();
    state.queueHook = nullptr;
    state.emptyLooks = 0;
    state.answers.clear();
    state.boxes.clear();
}

} // namespace compat::null
