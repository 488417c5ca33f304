// Windows as canvases on the page: creation and destruction with the
// messages Windows sends meanwhile, showing, activation, focus and device
// contexts. The page's focus is activation; the page hidden is minimised.
#include <emscripten.h>

#include <cstdio>
#include <vector>

#include "compat/web/web.h"

// The page keeps the canvases in its element with id "stage".
// clang-format off
EM_JS(void, WebCreateCanvas, (int number, int width, int height), {
    const canvas = document.createElement("canvas");
    canvas.id = "orvexa-window-" + number;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.style.display = "none";
    canvas.tabIndex = 0;
    (document.getElementById("stage") || document.body).appendChild(canvas);
});
EM_JS(void, WebShowCanvas, (int number, int show), {
    const canvas = document.getElementById("orvexa-window-" + number);
    if (canvas) {
        canvas.style.display = show ? "block" : "none";
    }
});
EM_JS(void, WebFocusCanvas, (int number), {
    const canvas = document.getElementById("orvexa-window-" + number);
    if (canvas) {
        canvas.focus({preventScroll : true});
    }
});
EM_JS(void, WebRemoveCanvas, (int number), {
    const canvas = document.getElementById("orvexa-window-" + number);
    if (canvas) {
        canvas.remove();
    }
});
EM_JS(void, WebSetTitle, (const char* title), { document.title = UTF8ToString(title); });
// clang-format on

namespace {

std::vector<Window*> windows;
HWND activeWindow = NULL;
HWND focusWindow = NULL;
int lastCanvas = 0;
bool pageHidden = false;
bool pageFocused = true;

int Clamp16(int value) {
    return value < 0 ? 0 : (value > 0xFFFF ? 0xFFFF : value);
}

LPARAM SizeParam(int width, int height) {
    return MAKELPARAM(Clamp16(width), Clamp16(height));
}

WPARAM ActivateParam(WORD state, bool minimized) {
    return MAKEWPARAM(state, minimized ? 1 : 0);
}

void Focused(Window* window) {
    const HWND previous = focusWindow;
    const HWND next = window != nullptr ? window->handle : NULL;
    if (previous == next) {
        return;
    }
    focusWindow = next;
    if (previous != NULL) {
        SendToWindow(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0);
    }
    if (next != NULL) {
        WebFocusCanvas(window->canvas);
        SendToWindow(next, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
}

void Activated(Window* window, bool active) {
    if (active == (activeWindow == window->handle)) {
        return;
    }
    const HWND previous = activeWindow;
    if (active) {
        Window* other = LookupWindow(previous);
        if (other != nullptr) {
            Activated(other, false);
        }
        activeWindow = window->handle;
    } else {
        activeWindow = NULL;
        if (focusWindow == window->handle) {
            Focused(nullptr);
        }
    }
    SendToWindow(window->handle, WM_ACTIVATE,
                 ActivateParam(active ? WA_ACTIVE : WA_INACTIVE, window->minimized),
                 reinterpret_cast<LPARAM>(active ? previous : NULL));
}

void Minimized(Window* window) {
    if (window->minimized) {
        return;
    }
    window->minimized = true;
    if (focusWindow == window->handle) {
        Focused(nullptr);
    }
    if (activeWindow == window->handle) {
        activeWindow = NULL;
    }
    SendToWindow(window->handle, WM_ACTIVATE, ActivateParam(WA_INACTIVE, true), 0);
    SendToWindow(window->handle, WM_SIZE, SIZE_MINIMIZED, 0);
}

void Restored(Window* window) {
    if (!window->minimized) {
        return;
    }
    window->minimized = false;
    SendToWindow(window->handle, WM_SIZE, SIZE_RESTORED,
                 SizeParam(window->clientWidth, window->clientHeight));
    if (pageFocused) {
        Activated(window, true);
    } else {
        // Back on the screen, though the page itself is not in front.
        SendToWindow(window->handle, WM_ACTIVATE, ActivateParam(WA_INACTIVE, false), 0);
    }
}

void Show(Window* window) {
    if (window->visible) {
        return;
    }
    SendToWindow(window->handle, WM_SHOWWINDOW, TRUE, 0);
    WebShowCanvas(window->canvas, 1);
    window->visible = true;
}

void Hide(Window* window) {
    if (!window->visible) {
        return;
    }
    SendToWindow(window->handle, WM_SHOWWINDOW, FALSE, 0);
    WebShowCanvas(window->canvas, 0);
    window->visible = false;
    Activated(window, false);
}

// A window created hidden learns its size when first shown.
void SendFirstSize(Window* window) {
    if (window->shownOnce) {
        return;
    }
    window->shownOnce = true;
    SendToWindow(window->handle, WM_SIZE, SIZE_RESTORED,
                 SizeParam(window->clientWidth, window->clientHeight));
    SendToWindow(window->handle, WM_MOVE, 0, 0);
}

void FreeDc(Window* window) {
    if (window->dc == NULL) {
        return;
    }
    auto* dc = Lookup<DeviceContext>(window->dc, HandleDc);
    SelectFont(&dc->font, NULL);
    FreeHandle(window->dc);
    delete dc;
    window->dc = NULL;
}

} // namespace

Window* LookupWindow(HWND handle) {
    return Lookup<Window>(handle, HandleWindow);
}

Window* KeyboardWindow() {
    Window* window = LookupWindow(focusWindow != NULL ? focusWindow : activeWindow);
    return window;
}

const char* CanvasSelector(const Window* window, char (&buffer)[40]) {
    snprintf(buffer, sizeof buffer, "#orvexa-window-%d", window->canvas);
    return buffer;
}

LRESULT SendToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return 0;
    }
    return window->windowClass->info.lpfnWndProc(handle, message, wParam, lParam);
}

void PageHidden(bool hidden) {
    pageHidden = hidden;
    // A copy: the window procedure may destroy windows meanwhile.
    const std::vector<Window*> all = windows;
    for (Window* window : all) {
        if (!window->visible) {
            continue;
        }
        if (hidden) {
            Minimized(window);
        } else {
            Restored(window);
        }
    }
}

void PageFocused(bool focused) {
    pageFocused = focused;
    const std::vector<Window*> all = windows;
    for (Window* window : all) {
        if (!window->visible || window->minimized) {
            continue;
        }
        if (!focused) {
            Activated(window, false);
        } else if (activeWindow == NULL) {
            Activated(window, true);
            Focused(window);
        }
    }
}

extern "C" {

BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD, BOOL, DWORD) {
    if (lpRect == NULL) {
        Refuse("AdjustWindowRectEx", "no rectangle given");
        return FALSE;
    }
    return TRUE; // a canvas has no frame: the outer size is the client size
}

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                            int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                            HINSTANCE hInstance, LPVOID lpParam) {
    WindowClass* windowClass = FindClass(lpClassName, hInstance);
    if (windowClass == nullptr) {
        Refuse("CreateWindowExA", "no such window class");
        return NULL;
    }
    if ((dwStyle & WS_CHILD) != 0) {
        Refuse("CreateWindowExA", "child windows are not supported");
        return NULL;
    }
    if (hWndParent != NULL && LookupWindow(hWndParent) == nullptr) {
        Refuse("CreateWindowExA", "no such owner window");
        return NULL;
    }
    int width = nWidth == CW_USEDEFAULT ? 640 : nWidth;
    int height = nWidth == CW_USEDEFAULT ? 480 : nHeight;
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;

    auto* window = new Window{};
    window->handle = AsHandle<HWND>(NewHandle(HandleWindow, window));
    window->canvas = ++lastCanvas;
    window->windowClass = windowClass;
    window->style = dwStyle & ~WS_VISIBLE;
    window->clientWidth = width;
    window->clientHeight = height;
    window->minimized = pageHidden;
    windowClass->windows += 1;
    windows.push_back(window);
    WebCreateCanvas(window->canvas, width, height);
    WebSetTitle(lpWindowName != NULL ? lpWindowName : "");

    CREATESTRUCTA create{
        lpParam, windowClass->instance,      hMenu,        hWndParent,  height,   width, Y,
        X,       static_cast<LONG>(dwStyle), lpWindowName, lpClassName, dwExStyle};
    const HWND handle = window->handle;
    if (SendToWindow(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0 ||
        SendToWindow(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        Refuse("CreateWindowExA", "the window procedure refused the window");
        return NULL;
    }
    if ((dwStyle & WS_VISIBLE) != 0 && LookupWindow(handle) != nullptr) {
        ShowWindow(handle, SW_SHOW);
    }
    return LookupWindow(handle) != nullptr ? handle : NULL;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    Window* window = LookupWindow(hWnd);
    if (window == nullptr) {
        Refuse("DestroyWindow", "no such window");
        return FALSE;
    }
    if (window->destroying) {
        Refuse("DestroyWindow", "the window is being destroyed already");
        return FALSE;
    }
    window->destroying = true;
    if (window->visible) {
        WebShowCanvas(window->canvas, 0);
        window->visible = false;
    }
    Activated(window, false);
    if (focusWindow == hWnd) {
        Focused(nullptr);
    }
    SendToWindow(hWnd, WM_DESTROY, 0, 0);
    SendToWindow(hWnd, WM_NCDESTROY, 0, 0);

    DropMessagesFor(hWnd);
    ForgetGlWindow(window);
    FreeDc(window);
    WebRemoveCanvas(window->canvas);
    window->windowClass->windows -= 1;
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (*it == window) {
            windows.erase(it);
            break;
        }
    }
    FreeHandle(hWnd);
    delete window;
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    Window* window = LookupWindow(hWnd);
    if (window == nullptr) {
        Refuse("ShowWindow", "no such window");
        return FALSE;
    }
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    switch (nCmdShow) {
    case SW_HIDE:
        Hide(window);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        // A page cannot hide itself; a minimised canvas is a hidden one.
        Show(window);
        SendFirstSize(window);
        WebShowCanvas(window->canvas, 0);
        Minimized(window);
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        Show(window);
        SendFirstSize(window);
        break;
    default: // SW_SHOW, SW_SHOWNORMAL, SW_SHOWDEFAULT, SW_RESTORE, SW_MAXIMIZE
        Show(window);
        if (window->minimized && !pageHidden) {
            WebShowCanvas(window->canvas, 1);
            Restored(window);
        }
        if (!window->minimized) {
            Activated(window, true);
        }
        SendFirstSize(window);
        break;
    }
    return wasVisible;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
    Window* window = LookupWindow(hWnd);
    if (window == nullptr) {
        Refuse("SetForegroundWindow", "no such window");
        return FALSE;
    }
    if (!window->minimized) {
        Activated(window, true);
    }
    return TRUE;
}

HWND WINAPI SetFocus(HWND hWnd) {
    const HWND previous = focusWindow;
    if (hWnd == NULL) {
        Focused(nullptr);
        return previous;
    }
    Window* window = LookupWindow(hWnd);
    if (window == nullptr) {
        Refuse("SetFocus", "no such window");
        return NULL;
    }
    if (!window->minimized) {
        Activated(window, true);
        Focused(window);
    }
    return previous;
}

HDC WINAPI GetDC(HWND hWnd) {
    Window* window = LookupWindow(hWnd);
    if (window == nullptr) {
        Refuse("GetDC",
               hWnd == NULL ? "the screen's device context is not offered" : "no such window");
        return NULL;
    }
    if (window->dc == NULL) {
        auto* dc = new DeviceContext{hWnd, NULL};
        SelectFont(&dc->font, StockFont());
        window->dc = AsHandle<HDC>(NewHandle(HandleDc, dc));
    }
    return window->dc;
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
    Window* window = LookupWindow(hWnd);
    if (window == nullptr) {
        Refuse("ReleaseDC", "no such window");
        return 0;
    }
    if (hDC == NULL || window->dc != hDC) {
        Refuse("ReleaseDC", "not the window's device context");
        return 0;
    }
    // A window of a CS_OWNDC or CS_CLASSDC class keeps its DC for life.
    if ((window->windowClass->info.style & (CS_OWNDC | CS_CLASSDC)) == 0) {
        FreeDc(window);
    }
    return 1;
}

} // extern "C"
