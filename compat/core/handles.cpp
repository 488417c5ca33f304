// The handle table: a handle is a number that names one live object.
// Refuses nothing itself: a lookup of an unknown or freed handle gives null,
// and the call that asked refuses.
#include <vector>

#include "compat/core/state.h"

namespace compat {

uintptr_t NewHandle(HandleKind kind, void* object) {
    CoreState& state = Core();
    state.lastHandle += 4;
    state.handles[state.lastHandle] = HandleEntry{kind, object};
    return state.lastHandle;
}

void* HandleObject(const void* handle, HandleKind kind) {
    const auto found = Core().handles.find(reinterpret_cast<uintptr_t>(handle));
    if (found == Core().handles.end() || found->second.kind != kind) {
        return nullptr;
    }
    return found->second.object;
}

void FreeHandle(const void* handle) {
    Core().handles.erase(reinterpret_cast<uintptr_t>(handle));
}

int LiveHandleCount(HandleKind kind) {
    int count = 0;
    for (const auto& entry : Core().handles) {
        count += entry.second.kind == kind ? 1 : 0;
    }
    return count;
}

std::vector<uintptr_t> HandlesOf(HandleKind kind) {
    std::vector<uintptr_t> found;
    for (const auto& entry : Core().handles) {
        if (entry.second.kind == kind) {
            found.push_back(entry.first);
        }
    }
    return found;
}

} // namespace compat
