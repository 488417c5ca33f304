// What every side of compat shares, whatever draws its windows: the handle
// table, the process's module and the window class registry. Not part of
// the Windows API: only compat's own files include it.
#pragma once

#include <string>
#include <vector>

#include "compat/windows.h"

namespace compat {

// Handles: every handle given out names a live object of one kind. Values are
// never reused, so a stale handle fails like an unknown one.
// Cursors are icons, as on Windows.
enum HandleKind { HandleInstance, HandleWindow, HandleDc, HandleGlContext, HandleFont, HandleIcon };

uintptr_t NewHandle(HandleKind kind, void* object);
void* HandleObject(const void* handle, HandleKind kind);
void FreeHandle(const void* handle);
int LiveHandleCount(HandleKind kind);
std::vector<uintptr_t> HandlesOf(HandleKind kind);

template <typename Object> Object* Lookup(const void* handle, HandleKind kind) {
    return static_cast<Object*>(HandleObject(handle, kind));
}
template <typename Handle> Handle AsHandle(uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}

// Module.
HINSTANCE ProcessInstance();
bool ValidInstance(HINSTANCE instance);

// Window classes.
struct WindowClass {
    ATOM atom;
    std::string name;
    HINSTANCE instance;
    WNDCLASSA info;
    int windows;
};
WindowClass* FindClass(LPCSTR nameOrAtom, HINSTANCE instance);
int ClassCount();

// The message queue (queue.cpp); what each side gives it is in side.h.
void PostToQueue(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
void PostToQueueFront(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
void DropMessagesFor(HWND handle);
// Calls the window's procedure at once, as SendMessage does (window_state.cpp);
// 0 for a window that does not exist.
LRESULT SendToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace compat
