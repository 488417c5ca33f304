// Basic Windows types and handles.
#pragma once

#include <cstdint>

#define WINAPI
#define CALLBACK
#ifndef APIENTRY
#define APIENTRY
#endif

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// Fixed at 32 bits, because long is 64 bits on many other platforms and would change the struct
// layouts.
typedef int32_t LONG;
typedef int16_t SHORT;
typedef unsigned int UINT;
typedef uintptr_t WPARAM;
// Pointer-sized, since a message may carry an address here, as WM_CREATE does.
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef WORD ATOM;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef void* LPVOID;
typedef void* HANDLE;
// Untyped, so an HFONT passes to SelectObject or DeleteObject without a cast.
typedef void* HGDIOBJ;

#define TRUE 1
#define FALSE 0

// Distinct handle types, so that one kind of handle cannot be passed for another.
#define ORVEXA_DECLARE_HANDLE(name)                                                                \
    struct name##__;                                                                               \
    typedef struct name##__* name
ORVEXA_DECLARE_HANDLE(HINSTANCE);
ORVEXA_DECLARE_HANDLE(HWND);
ORVEXA_DECLARE_HANDLE(HDC);
ORVEXA_DECLARE_HANDLE(HGLRC);
ORVEXA_DECLARE_HANDLE(HICON);
ORVEXA_DECLARE_HANDLE(HCURSOR);
ORVEXA_DECLARE_HANDLE(HBRUSH);
ORVEXA_DECLARE_HANDLE(HMENU);
ORVEXA_DECLARE_HANDLE(HFONT);
#undef ORVEXA_DECLARE_HANDLE
typedef HINSTANCE HMODULE;

struct POINT {
    LONG x;
    LONG y;
};
typedef POINT POINTL;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;

// The result is unsigned: a packed -1 comes out as 65535 until it is cast to SHORT.
#define LOWORD(l) ((WORD)(((uintptr_t)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((uintptr_t)(l)) >> 16) & 0xffff))
#define MAKELONG(low, high) ((LONG)(((WORD)(low)) | (((DWORD)((WORD)(high))) << 16)))
// Going through DWORD stops sign extension where WPARAM is 64 bits: a high word of 0x8000 over a
// zero low word gives 0x80000000.
#define MAKEWPARAM(low, high) ((WPARAM)(DWORD)MAKELONG(low, high))
#define MAKELPARAM(low, high) ((LPARAM)(DWORD)MAKELONG(low, high))
// The pointer's value is the number itself, so it must not be read as a string.
#define MAKEINTRESOURCEA(i) ((LPCSTR)((uintptr_t)((WORD)(i))))
#define MAKEINTATOM(i) ((LPCSTR)((uintptr_t)((WORD)(i))))
