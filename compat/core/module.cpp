// The process's module and its shared system icons and cursors.
// Refuses: any module name (only the process's own, NULL, exists), and icons
// and cursors other than the system's own.
#include "compat/core/refuse.h"
#include "compat/core/state.h"

using namespace compat;

namespace compat {

namespace {

template <size_t count> uintptr_t LoadShared(LPCSTR name, SharedResource (&resources)[count]) {
    const uintptr_t number = reinterpret_cast<uintptr_t>(name);
    for (SharedResource& resource : resources) {
        if (resource.id == number) {
            if (resource.handle == 0) {
                resource.handle = NewHandle(HandleIcon, &resource);
            }
            return resource.handle;
        }
    }
    return 0; // named resources, and numbers the system does not have
}

} // namespace

HINSTANCE ProcessInstance() {
    CoreState& state = Core();
    if (state.moduleHandle == 0) {
        state.moduleHandle = NewHandle(HandleInstance, &state.module);
    }
    return AsHandle<HINSTANCE>(state.moduleHandle);
}

bool ValidInstance(HINSTANCE instance) {
    return HandleObject(instance, HandleInstance) != nullptr;
}

} // namespace compat

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    // The process is its only module: no libraries are loaded by name here.
    if (lpModuleName != NULL) {
        Refuse("GetModuleHandleA", "no module \"%s\" is loaded", lpModuleName);
        return NULL;
    }
    return ProcessInstance();
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    // The program's own module carries no resources; only system icons load.
    if (hInstance != NULL) {
        Refuse("LoadIconA", "the module has no icons");
        return NULL;
    }
    const HICON icon = AsHandle<HICON>(LoadShared(lpIconName, Core().systemIcons));
    if (icon == NULL) {
        Refuse("LoadIconA", "no such system icon");
    }
    return icon;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (hInstance != NULL) {
        Refuse("LoadCursorA", "the module has no cursors");
        return NULL;
    }
    const HCURSOR cursor = AsHandle<HCURSOR>(LoadShared(lpCursorName, Core().systemCursors));
    if (cursor == NULL) {
        Refuse("LoadCursorA", "no such system cursor");
    }
    return cursor;
}

} // extern "C"
