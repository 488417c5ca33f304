// The Windows calls the system's code links against, for the drawing
// benchmarks. They open no window: only the font calls that BuildTextFont
// makes answer like a working system; everything else refuses.
#include "platform/win32.h"

extern "C" {

// Fonts and glyph lists: text drawn against the null GL needs only list names.
HFONT WINAPI CreateFontA(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                         DWORD, LPCSTR) {
    static int font;
    return reinterpret_cast<HFONT>(&font);
}
HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) {
    return nullptr;
}
BOOL WINAPI DeleteObject(HGDIOBJ) {
    return TRUE;
}
BOOL WINAPI wglUseFontBitmapsA(HDC, DWORD, DWORD, DWORD) {
    return TRUE;
}

// The display window and the message loop: not used by the benchmarks.
HMODULE WINAPI GetModuleHandleA(LPCSTR) {
    return nullptr;
}
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) {
    return nullptr;
}
HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) {
    return nullptr;
}
ATOM WINAPI RegisterClassA(const WNDCLASSA*) {
    return 0;
}
BOOL WINAPI UnregisterClassA(LPCSTR, HINSTANCE) {
    return FALSE;
}
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA*, DWORD) {
    return DISP_CHANGE_FAILED;
}
int WINAPI ShowCursor(BOOL) {
    return 0;
}
BOOL WINAPI AdjustWindowRectEx(LPRECT, DWORD, BOOL, DWORD) {
    return FALSE;
}
HWND WINAPI CreateWindowExA(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU,
                            HINSTANCE, LPVOID) {
    return nullptr;
}
BOOL WINAPI DestroyWindow(HWND) {
    return FALSE;
}
BOOL WINAPI ShowWindow(HWND, int) {
    return FALSE;
}
BOOL WINAPI SetForegroundWindow(HWND) {
    return FALSE;
}
HWND WINAPI SetFocus(HWND) {
    return nullptr;
}
HDC WINAPI GetDC(HWND) {
    return nullptr;
}
int WINAPI ReleaseDC(HWND, HDC) {
    return 0;
}
int WINAPI MessageBoxA(HWND, LPCSTR, LPCSTR, UINT) {
    return IDNO;
}
BOOL WINAPI PeekMessageA(LPMSG, HWND, UINT, UINT, UINT) {
    return FALSE;
}
BOOL WINAPI TranslateMessage(const MSG*) {
    return FALSE;
}
LRESULT WINAPI DispatchMessageA(const MSG*) {
    return 0;
}
void WINAPI PostQuitMessage(int) {}
LRESULT WINAPI DefWindowProcA(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}
SHORT WINAPI GetKeyState(int) {
    return 0;
}
int WINAPI ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*) {
    return 0;
}
BOOL WINAPI SetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*) {
    return FALSE;
}
BOOL WINAPI SwapBuffers(HDC) {
    return FALSE;
}
HGLRC WINAPI wglCreateContext(HDC) {
    return nullptr;
}
BOOL WINAPI wglMakeCurrent(HDC, HGLRC) {
    return FALSE;
}
BOOL WINAPI wglDeleteContext(HGLRC) {
    return FALSE;
}
}
