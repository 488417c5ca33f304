// The process's module and its shared system icons and cursors.
#include <map>

#include "compat/objects.h"

namespace {

struct SharedResource {
    bool cursor;
    WORD id;
};

// The system's own icons and cursors, by resource number.
const WORD systemIcons[] = {32512, 32513, 32514, 32515, 32516, 32517};
const WORD systemCursors[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                              32644, 32645, 32646, 32648, 32649, 32650, 32651};

// Shared resources live for the whole process, as they do on Windows.
uintptr_t LoadShared(bool cursor, LPCSTR name, const WORD* ids, size_t count) {
    const uintptr_t number = reinterpret_cast<uintptr_t>(name);
    if (number == 0 || number > 0xFFFF) {
        return 0; // a named resource: the system has none
    }
    bool known = false;
    for (size_t i = 0; i < count; ++i) {
        known = known || ids[i] == number;
    }
    if (!known) {
        return 0;
    }
    static std::map<uintptr_t, uintptr_t> loaded;
    const uintptr_t key = number | (cursor ? 0x10000u : 0u);
    auto found = loaded.find(key);
    if (found == loaded.end()) {
        auto* resource = new SharedResource{cursor, static_cast<WORD>(number)};
        found = loaded.emplace(key, NewHandle(HandleIcon, resource)).first;
    }
    return found->second;
}

} // namespace

HINSTANCE ProcessInstance() {
    static int module;
    static const uintptr_t handle = NewHandle(HandleInstance, &module);
    return AsHandle<HINSTANCE>(handle);
}

bool ValidInstance(HINSTANCE instance) {
    return HandleObject(instance, HandleInstance) != nullptr;
}

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    // The process is its only module: no libraries are loaded by name here.
    return lpModuleName == NULL ? ProcessInstance() : NULL;
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    // The program's own module carries no resources; only system icons load.
    if (hInstance != NULL) {
        return NULL;
    }
    return AsHandle<HICON>(
        LoadShared(false, lpIconName, systemIcons, sizeof systemIcons / sizeof *systemIcons));
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (hInstance != NULL) {
        return NULL;
    }
    return AsHandle<HCURSOR>(LoadShared(true, lpCursorName, systemCursors,
                                        sizeof systemCursors / sizeof *systemCursors));
}

} // extern "C"
