// The window class registry: one class per name and module.
#include <strings.h>

#include <list>

#include "compat/registry.h"

namespace {

// The list is built on first call, so code run during static initialisation can use it. List nodes
// never move, so a WindowClass pointer stays good while other classes come and go.
std::list<WindowClass>& Classes() {
    static std::list<WindowClass> classes;
    return classes;
}

// Incremented before use, so the first class gets 0xC000; unregistering gives no number back.
ATOM lastAtom = 0xC000 - 1;

// Judges the pointer's value without reading through it. NULL counts as an atom too, so callers
// turn it away first.
bool IsAtom(LPCSTR name) {
    return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

// Gives end() when nothing matches; a NULL instance stands for the process's own.
std::list<WindowClass>::iterator Find(LPCSTR nameOrAtom, HINSTANCE instance) {
    if (instance == NULL) {
        instance = ProcessInstance();
    }
    auto& classes = Classes();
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
    return found == Classes().end() ? nullptr : &*found;
}

extern "C" {

ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass) {
    // The IsAtom test must come before the read of the name's first character, since an atom is no
    // address.
    if (lpWndClass == NULL || lpWndClass->lpfnWndProc == NULL ||
        lpWndClass->lpszClassName == NULL || IsAtom(lpWndClass->lpszClassName) ||
        lpWndClass->lpszClassName[0] == '\0' || lpWndClass->cbClsExtra < 0 ||
        lpWndClass->cbWndExtra < 0) {
        return 0;
    }
    const HINSTANCE instance =
        lpWndClass->hInstance == NULL ? ProcessInstance() : lpWndClass->hInstance;
    if (!ValidInstance(instance) || FindClass(lpWndClass->lpszClassName, instance) != nullptr) {
        return 0;
    }
    // The atom is taken only once the checks have passed, so a refused call uses up no number.
    WindowClass registered{++lastAtom, lpWndClass->lpszClassName, instance, *lpWndClass, 0};
    // The copy must not point into the caller's memory.
    registered.info.lpszClassName = NULL;
    registered.info.lpszMenuName = NULL;
    Classes().push_back(registered);
    return registered.atom;
}

BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
    if (lpClassName == NULL || (hInstance != NULL && !ValidInstance(hInstance))) {
        return FALSE;
    }
    const auto found = Find(lpClassName, hInstance);
    // Each Window holds a pointer to its WindowClass, which erasing the entry would leave
    // dangling.
    if (found == Classes().end() || found->windows > 0) {
        return FALSE; // unknown, or windows of the class still exist
    }
    Classes().erase(found);
    return TRUE;
}

} // extern "C"
