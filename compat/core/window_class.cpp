// The window class registry: one class per name and module.
// Refuses: a second class of one name and module, a class with no name or
// procedure, negative extra bytes, an unknown module, and unregistering an
// unknown class or one that still has windows.
#include <strings.h>

#include <list>

#include "compat/core/refuse.h"
#include "compat/core/state.h"

using namespace compat;

namespace compat {

namespace {

// Tells an atom carried in the pointer's value from a string's address, so it must run before the
// name is read. NULL counts as an atom too.
bool IsAtom(LPCSTR name) {
    return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

std::list<WindowClass>::iterator Find(LPCSTR nameOrAtom, HINSTANCE instance) {
    if (instance == NULL) {
        instance = ProcessInstance();
    }
    auto& classes = Core().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (it->instance != instance) {
            continue;
        }
        // Class names compare without regard to case, as on Windows.
        const bool same = IsAtom(nameOrAtom) ? it->atom == reinterpret_cast<uintptr_t>(nameOrAtom)
                                             : strcasecmp(it->name.c_str(), nameOrAtom) == 0;
        if (same) {
            return it;
        }
    }
    return classes.end();
}

} // namespace

WindowClass* FindClass(LPCSTR nameOrAtom, HINSTANCE instance) {
    if (nameOrAtom == NULL) {
        return nullptr;
    }
    const auto found = Find(nameOrAtom, instance);
    return found == Core().classes.end() ? nullptr : &*found;
}

int ClassCount() {
    return static_cast<int>(Core().classes.size());
}

} // namespace compat

extern "C" {

ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass) {
    if (lpWndClass == NULL) {
        Refuse("RegisterClassA", "no class given");
        return 0;
    }
    if (lpWndClass->lpfnWndProc == NULL) {
        Refuse("RegisterClassA", "the class has no window procedure");
        return 0;
    }
    if (lpWndClass->lpszClassName == NULL || IsAtom(lpWndClass->lpszClassName) ||
        lpWndClass->lpszClassName[0] == '\0') {
        Refuse("RegisterClassA", "the class has no name");
        return 0;
    }
    if (lpWndClass->cbClsExtra < 0 || lpWndClass->cbWndExtra < 0) {
        Refuse("RegisterClassA", "negative extra bytes");
        return 0;
    }
    const HINSTANCE instance =
        lpWndClass->hInstance == NULL ? ProcessInstance() : lpWndClass->hInstance;
    if (!ValidInstance(instance)) {
        Refuse("RegisterClassA", "no such instance");
        return 0;
    }
    if (FindClass(lpWndClass->lpszClassName, instance) != nullptr) {
        Refuse("RegisterClassA", "class \"%s\" is already registered", lpWndClass->lpszClassName);
        return 0;
    }
    WindowClass registered{++Core().lastAtom, lpWndClass->lpszClassName, instance, *lpWndClass, 0};
    // The copy must not point into the caller's memory.
    registered.info.lpszClassName = NULL;
    registered.info.lpszMenuName = NULL;
    Core().classes.push_back(registered);
    return registered.atom;
}

BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
    if (lpClassName == NULL) {
        Refuse("UnregisterClassA", "no class name given");
        return FALSE;
    }
    if (hInstance != NULL && !ValidInstance(hInstance)) {
        Refuse("UnregisterClassA", "no such instance");
        return FALSE;
    }
    const auto found = Find(lpClassName, hInstance);
    if (found == Core().classes.end()) {
        Refuse("UnregisterClassA", "no such class");
        return FALSE;
    }
    if (found->windows > 0) {
        Refuse("UnregisterClassA", "windows of class \"%s\" still exist", found->name.c_str());
        return FALSE;
    }
    Core().classes.erase(found);
    return TRUE;
}

} // extern "C"
