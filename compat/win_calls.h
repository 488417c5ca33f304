// Every Windows call the program makes, one line each, sorted: its result,
// name, parameters and the result that means it failed. compat/windows.h
// declares the calls from this list, and the Windows doubles (the recording
// fake, the null Windows of the benchmarks) are built from it, so none of
// them can drift from what the program calls.
//
// ORVEXA_WIN(result, name, (parameters), (arguments), failure)
// ORVEXA_WIN_NEVER_FAILS(result, name, (parameters), (arguments), idle)
//   a call with no failure result; idle is what it gives when it does nothing.
#ifndef ORVEXA_WIN_NEVER_FAILS
#define ORVEXA_WIN_NEVER_FAILS ORVEXA_WIN
#endif

// clang-format off
ORVEXA_WIN(BOOL, AdjustWindowRectEx, (LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle), (lpRect, dwStyle, bMenu, dwExStyle), FALSE)
ORVEXA_WIN(LONG, ChangeDisplaySettingsA, (DEVMODEA* lpDevMode, DWORD dwFlags), (lpDevMode, dwFlags), DISP_CHANGE_FAILED)
ORVEXA_WIN(int, ChoosePixelFormat, (HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd), (hdc, ppfd), 0)
ORVEXA_WIN(HFONT, CreateFontA, (int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName), (cHeight, cWidth, cEscapement, cOrientation, cWeight, bItalic, bUnderline, bStrikeOut, iCharSet, iOutPrecision, iClipPrecision, iQuality, iPitchAndFamily, pszFaceName), nullptr)
ORVEXA_WIN(HWND, CreateWindowExA, (DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam), (dwExStyle, lpClassName, lpWindowName, dwStyle, X, Y, nWidth, nHeight, hWndParent, hMenu, hInstance, lpParam), nullptr)
ORVEXA_WIN_NEVER_FAILS(LRESULT, DefWindowProcA, (HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam), (hWnd, Msg, wParam, lParam), 0)
ORVEXA_WIN(BOOL, DeleteObject, (HGDIOBJ ho), (ho), FALSE)
ORVEXA_WIN(BOOL, DestroyWindow, (HWND hWnd), (hWnd), FALSE)
ORVEXA_WIN(LRESULT, DispatchMessageA, (const MSG* lpMsg), (lpMsg), 0)
ORVEXA_WIN(HDC, GetDC, (HWND hWnd), (hWnd), nullptr)
ORVEXA_WIN(SHORT, GetKeyState, (int nVirtKey), (nVirtKey), 0)
ORVEXA_WIN(HMODULE, GetModuleHandleA, (LPCSTR lpModuleName), (lpModuleName), nullptr)
ORVEXA_WIN(HCURSOR, LoadCursorA, (HINSTANCE hInstance, LPCSTR lpCursorName), (hInstance, lpCursorName), nullptr)
ORVEXA_WIN(HICON, LoadIconA, (HINSTANCE hInstance, LPCSTR lpIconName), (hInstance, lpIconName), nullptr)
ORVEXA_WIN(int, MessageBoxA, (HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType), (hWnd, lpText, lpCaption, uType), 0)
ORVEXA_WIN(BOOL, PeekMessageA, (LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg), (lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg), FALSE)
ORVEXA_WIN_NEVER_FAILS(void, PostQuitMessage, (int nExitCode), (nExitCode), )
ORVEXA_WIN(ATOM, RegisterClassA, (const WNDCLASSA* lpWndClass), (lpWndClass), 0)
ORVEXA_WIN(int, ReleaseDC, (HWND hWnd, HDC hDC), (hWnd, hDC), 0)
ORVEXA_WIN(HGDIOBJ, SelectObject, (HDC hdc, HGDIOBJ h), (hdc, h), nullptr)
ORVEXA_WIN(HWND, SetFocus, (HWND hWnd), (hWnd), nullptr)
ORVEXA_WIN(BOOL, SetForegroundWindow, (HWND hWnd), (hWnd), FALSE)
ORVEXA_WIN(BOOL, SetPixelFormat, (HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd), (hdc, format, ppfd), FALSE)
ORVEXA_WIN_NEVER_FAILS(int, ShowCursor, (BOOL bShow), (bShow), 0)
ORVEXA_WIN(BOOL, ShowWindow, (HWND hWnd, int nCmdShow), (hWnd, nCmdShow), FALSE)
ORVEXA_WIN(BOOL, SwapBuffers, (HDC hdc), (hdc), FALSE)
ORVEXA_WIN(BOOL, TranslateMessage, (const MSG* lpMsg), (lpMsg), FALSE)
ORVEXA_WIN(BOOL, UnregisterClassA, (LPCSTR lpClassName, HINSTANCE hInstance), (lpClassName, hInstance), FALSE)
ORVEXA_WIN(HGLRC, wglCreateContext, (HDC hdc), (hdc), nullptr)
ORVEXA_WIN(BOOL, wglDeleteContext, (HGLRC hglrc), (hglrc), FALSE)
ORVEXA_WIN(BOOL, wglMakeCurrent, (HDC hdc, HGLRC hglrc), (hdc, hglrc), FALSE)
ORVEXA_WIN(BOOL, wglUseFontBitmapsA, (HDC hdc, DWORD first, DWORD count, DWORD listBase), (hdc, first, count, listBase), FALSE)
// clang-format on

#undef ORVEXA_WIN
#undef ORVEXA_WIN_NEVER_FAILS
