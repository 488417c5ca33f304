// The handle table: a handle is a number that names one live object.
// Refuses nothing itself: a lookup of an unknown or freed handle gives null,
// and the call that asked refuses.
#include <unordered_map>
#include <vector>

#include "compat/core/registry.h"

namespace compat {

namespace {

struct Entry {
    HandleKind kind;
    void* object;
};

// Never destroyed, so that calls made while the process exits still find it.
std::unordered_map<uintptr_t, Entry>& Table() {
    static auto* table = new std::unordered_map<uintptr_t, Entry>;
    return *table;
}

// Above the atom range, so that no handle reads as a class atom, and never
// reused, so that a stale handle cannot name a newer object.
uintptr_t lastHandle = 0x10000;

} // namespace

uintptr_t NewHandle(HandleKind kind, void* object) {
    lastHandle += 4;
    Table()[lastHandle] = Entry{kind, object};
    return lastHandle;
}

void* HandleObject(const void* handle, HandleKind kind) {
    const auto found = Table().find(reinterpret_cast<uintptr_t>(handle));
    if (found == Table().end() || found->second.kind != kind) {
        return nullptr;
    }
    return found->second.object;
}

void FreeHandle(const void* handle) {
    Table().erase(reinterpret_cast<uintptr_t>(handle));
}

int LiveHandleCount(HandleKind kind) {
    int count = 0;
    for (const auto& entry : Table()) {
        count += entry.second.kind == kind ? 1 : 0;
    }
    return count;
}

std::vector<uintptr_t> HandlesOf(HandleKind kind) {
    std::vector<uintptr_t> found;
    for (const auto& entry : Table()) {
        if (entry.second.kind == kind) {
            found.push_back(entry.first);
        }
    }
    return found;
}

} // namespace compat
