// A Windows call's arguments as the call log holds them. Numeric arguments,
// flags and handles go to `args` as numbers, in parameter order (handles as
// their pointer value, see Arg); the first string argument goes to `text`,
// and no string takes a place in `args` (a resource id in place of a name is
// a number). Where a call takes a structure, its fields are recorded instead:
//   RegisterClassA     args {style, cbClsExtra, cbWndExtra, hInstance, hIcon, hCursor,
//                            hbrBackground, wndproc != null}, text = class name
//   CreateWindowExA    args {exStyle, style, x, y, width, height, parent, menu, instance,
//                            param}, text = class name
//   ChangeDisplaySettingsA  args {dmSize, dmFields, dmPelsWidth, dmPelsHeight,
//                            dmBitsPerPel, flags}; with a null mode only {flags}
//   ChoosePixelFormat  args {hdc, then every PIXELFORMATDESCRIPTOR field in order}
//   SetPixelFormat     args {hdc, format, then every descriptor field in order}
//   AdjustWindowRectEx args {left, top, right, bottom (as passed), style, menu, exStyle}
//   MessageBoxA        args {owner, flags}, text = box text
//   PeekMessageA       args {hwnd filter, min, max, remove flag}
//   TranslateMessage, DispatchMessageA  args {hwnd, message, wParam, lParam}
//   LoadIconA, LoadCursorA  args {instance, resource id}
// Used by the recording layer (recording_windows.h).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "compat/windows.h"

namespace call_arguments {

// A handle or pointer as the number the call log holds for it.
inline double Arg(const void* handle) {
    return static_cast<double>(reinterpret_cast<std::uintptr_t>(handle));
}

inline double Num(std::uintptr_t value) {
    return static_cast<double>(value);
}

// The resource id of a MAKEINTRESOURCE name, 0 for a real string.
inline double ResourceId(LPCSTR name) {
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    return value <= 0xFFFF ? Num(value) : 0.0;
}

inline void AddDescriptor(std::vector<double>& args, const PIXELFORMATDESCRIPTOR& p) {
    const DWORD fields[] = {
        p.nSize,           p.nVersion,       p.dwFlags,         p.iPixelType,  p.cColorBits,
        p.cRedBits,        p.cRedShift,      p.cGreenBits,      p.cGreenShift, p.cBlueBits,
        p.cBlueShift,      p.cAlphaBits,     p.cAlphaShift,     p.cAccumBits,  p.cAccumRedBits,
        p.cAccumGreenBits, p.cAccumBlueBits, p.cAccumAlphaBits, p.cDepthBits,  p.cStencilBits,
        p.cAuxBuffers,     p.iLayerType,     p.bReserved,       p.dwLayerMask, p.dwVisibleMask,
        p.dwDamageMask,
    };
    for (DWORD field : fields) {
        args.push_back(static_cast<double>(field));
    }
}

// A call's arguments as the log holds them.
struct Recording {
    std::vector<double> args;
    std::string text;
    bool hasText = false;
};

template <typename T> std::enable_if_t<std::is_arithmetic_v<T>> Add(Recording& r, T value) {
    r.args.push_back(static_cast<double>(value));
}

// Handles and untyped pointers as their number.
template <typename T> inline void Add(Recording& r, T* handle) {
    r.args.push_back(Arg(handle));
}

inline void SetText(Recording& r, const char* text) {
    if (!r.hasText) {
        r.text = text != nullptr ? text : "";
        r.hasText = true;
    }
}

// A resource id in place of a name (a value up to 0xFFFF) is a number.
inline void Add(Recording& r, LPCSTR text) {
    const double id = ResourceId(text);
    if (text != nullptr && id != 0.0) {
        r.args.push_back(id);
    } else {
        SetText(r, text);
    }
}

inline void Add(Recording& r, const WNDCLASSA* wc) {
    if (wc == nullptr) {
        return;
    }
    r.args.insert(r.args.end(), {Num(wc->style), static_cast<double>(wc->cbClsExtra),
                                 static_cast<double>(wc->cbWndExtra), Arg(wc->hInstance),
                                 Arg(wc->hIcon), Arg(wc->hCursor), Arg(wc->hbrBackground),
                                 wc->lpfnWndProc != nullptr ? 1.0 : 0.0});
    SetText(r, wc->lpszClassName);
}

inline void Add(Recording& r, DEVMODEA* mode) {
    if (mode != nullptr) {
        r.args.insert(r.args.end(), {Num(mode->dmSize), Num(mode->dmFields), Num(mode->dmPelsWidth),
                                     Num(mode->dmPelsHeight), Num(mode->dmBitsPerPel)});
    }
}

// As passed: a null rectangle is four zeros.
inline void Add(Recording& r, LPRECT rect) {
    const RECT none = {0, 0, 0, 0};
    const RECT& shown = rect != nullptr ? *rect : none;
    r.args.insert(r.args.end(),
                  {static_cast<double>(shown.left), static_cast<double>(shown.top),
                   static_cast<double>(shown.right), static_cast<double>(shown.bottom)});
}

inline void Add(Recording& r, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (descriptor != nullptr) {
        AddDescriptor(r.args, *descriptor);
    }
}

inline void Add(Recording& r, const MSG* msg) {
    if (msg != nullptr) {
        r.args.insert(r.args.end(), {Arg(msg->hwnd), Num(msg->message), Num(msg->wParam),
                                     static_cast<double>(msg->lParam)});
    }
}

// The message PeekMessageA fills in is not an argument worth recording.
inline void Add(Recording&, MSG*) {}

template <typename... T> inline Recording Record(T... values) {
    Recording r;
    (Add(r, values), ...);
    return r;
}

} // namespace call_arguments
