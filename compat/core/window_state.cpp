// Windows as every side keeps them: creation and destruction with the
// messages Windows sends meanwhile, showing, activation and focus, and
// device contexts. What shows a window is the side's (side.h).
// Refuses: child windows, an unknown class or owner, a procedure that refuses
// WM_NCCREATE or WM_CREATE, destroying a window twice, and unknown handles.
#include "compat/core/side.h"
#include "compat/core/state.h"

using namespace compat;

namespace compat {

namespace {

// MAKELPARAM keeps only 16 bits of each half, so a width of 70000 would wrap to 4464; here it
// becomes 65535, and a negative size becomes 0.
int Clamp16(int value) {
    return value < 0 ? 0 : (value > 0xFFFF ? 0xFFFF : value);
}

// The high word carries the minimised flag. DefWindowProcA takes the focus only where that word is
// 0, so WA_ACTIVE for a minimised window, 0x10001, activates without focusing.
WPARAM ActivateParam(WORD state, bool minimized) {
    return MAKEWPARAM(state, minimized ? 1 : 0);
}

bool MayActivate(const Window* window) {
    return !window->minimized || sideRules.activatesWhileMinimized;
}

// Stores the size without sending WM_SIZE; a caller that must announce it sends the message
// itself. WindowResized later compares against what is stored here.
void Measure(Window* window) {
    const SurfaceSize size = MeasureSurface(window);
    window->clientWidth = size.width;
    window->clientHeight = size.height;
}

void Show(Window* window) {
    if (window->visible) {
        return;
    }
    // The procedure hears WM_SHOWWINDOW before the surface appears, while visible is still false.
    SendToWindow(window->handle, WM_SHOWWINDOW, TRUE, 0);
    ShowSurface(window, true);
    window->visible = true;
}

// A window created hidden learns its size and place when first shown.
void SendFirstSize(Window* window) {
    if (window->shownOnce) {
        return;
    }
    // Set before anything is sent, so that a procedure calling ShowWindow from its WM_SIZE does
    // not start the first size and place over again.
    window->shownOnce = true;
    Measure(window);
    SendToWindow(window->handle, WM_SIZE, SIZE_RESTORED,
                 SizeParam(window->clientWidth, window->clientHeight));
    const POINT place = SurfacePosition(window);
    // The mask keeps a negative coordinate as its 16-bit two's complement: -8 travels as 0xFFF8,
    // which a receiver reads back as a signed short. Clamp16 would turn it into 0.
    SendToWindow(window->handle, WM_MOVE, 0, MAKELPARAM(place.x & 0xFFFF, place.y & 0xFFFF));
}

void Hide(Window* window) {
    if (!window->visible) {
        return;
    }
    SendToWindow(window->handle, WM_SHOWWINDOW, FALSE, 0);
    ShowSurface(window, false);
    window->visible = false;
    // The focus goes before the activation, so WM_KILLFOCUS comes ahead of WM_ACTIVATE.
    // WindowActivated sends nothing if the window was not the active one.
    if (Core().focusWindow == window->handle) {
        WindowFocused(nullptr);
    }
    WindowActivated(window, false);
}

void FreeDc(Window* window) {
    if (window->dc == NULL) {
        return;
    }
    auto* dc = Lookup<DeviceContext>(window->dc, HandleDc);
    SelectFont(&dc->font, NULL);
    // The handle is freed before the object, so that no lookup can reach a deleted DeviceContext.
    // Clearing window->dc afterwards lets the next GetDC make a new one.
    FreeHandle(window->dc);
    delete dc;
    window->dc = NULL;
}

} // namespace

Window* LookupWindow(HWND handle) {
    return Lookup<Window>(handle, HandleWindow);
}

// This is the live list: creating or destroying a window changes it under a running loop. Loops
// that send messages walk AllWindows' copy instead.
const std::vector<Window*>& WindowList() {
    return Core().windows;
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> handles;
    for (const Window* window : Core().windows) {
        handles.push_back(window->handle);
    }
    return handles;
}

HWND ActiveWindow() {
    return Core().activeWindow;
}

// Falls back to the active window while none has the focus, so the result may be a window that was
// never sent WM_SETFOCUS. SetFocus reports the stored focus without this fallback.
HWND FocusWindow() {
    return Core().focusWindow != NULL ? Core().focusWindow : Core().activeWindow;
}

LPARAM SizeParam(int width, int height) {
    return MAKELPARAM(Clamp16(width), Clamp16(height));
}

// Runs the procedure directly, past the queue. The procedure may destroy the window before this
// returns, so after a send only the handle, looked up again, tells whether the window still
// exists.
LRESULT SendToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return 0;
    }
    return window->windowClass->info.lpfnWndProc(handle, message, wParam, lParam);
}

void WindowMinimized(Window* window) {
    if (window->minimized) {
        return;
    }
    // Set before the messages, so that a nested call returns at once and WindowResized ignores
    // sizes reported from here on.
    window->minimized = true;
    if (Core().focusWindow == window->handle) {
        WindowFocused(nullptr);
    }
    if (Core().activeWindow == window->handle) {
        // Cleared directly and not through WindowActivated, since the WM_ACTIVATE below goes out
        // whether or not the window was active; an active window would otherwise be told twice.
        Core().activeWindow = NULL;
    }
    SendToWindow(window->handle, WM_ACTIVATE, ActivateParam(WA_INACTIVE, true), 0);
    SendToWindow(window->handle, WM_SIZE, SIZE_MINIMIZED, 0);
}

void WindowResized(Window* window, int width, int height, bool maximized) {
    if (window->minimized || (width == window->clientWidth && height == window->clientHeight)) {
        return;
    }
    // Stored before WM_SIZE is sent, so that the same size reported again from inside the
    // procedure counts as no change.
    window->clientWidth = width;
    window->clientHeight = height;
    SendToWindow(window->handle, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                 SizeParam(width, height));
}

void WindowRestored(Window* window) {
    if (!window->minimized) {
        return;
    }
    window->minimized = false;
    // Sizes reported while the window was minimised were dropped, so the surface is asked afresh.
    Measure(window);
    SendToWindow(window->handle, WM_SIZE, SIZE_RESTORED,
                 SizeParam(window->clientWidth, window->clientHeight));
    // WindowActivated would return at once for a window already active, so this case sends its own
    // message. Its high word is now 0, which lets DefWindowProcA take the focus it passed over
    // before.
    if (Core().activeWindow == window->handle) {
        // Activated while still minimised: say again that it is not any more.
        SendToWindow(window->handle, WM_ACTIVATE, ActivateParam(WA_ACTIVE, false), 0);
    } else if (Core().sideFocused) {
        WindowActivated(window, true);
    } else {
        // Back on the screen, though the side itself is not in front.
        SendToWindow(window->handle, WM_ACTIVATE, ActivateParam(WA_INACTIVE, false), 0);
    }
}

// Acts only on a change. With A active, activating B sends A WA_INACTIVE with a null lParam, then
// B WA_ACTIVE with A's handle in lParam.
void WindowActivated(Window* window, bool active) {
    if (active == (Core().activeWindow == window->handle)) {
        return;
    }
    const HWND previous = Core().activeWindow;
    if (active) {
        Window* other = LookupWindow(previous);
        if (other != nullptr) {
            // This inner call clears activeWindow, which is why previous was read beforehand.
            // While A's procedure runs, no window is active.
            WindowActivated(other, false);
        }
        // Must precede the send: DefWindowProcA answers WM_ACTIVATE through SetFocus, which calls
        // back here, and the check at the top then ends the recursion.
        Core().activeWindow = window->handle;
    } else {
        Core().activeWindow = NULL;
        // On a side without this rule the focus stays behind, so the focused window and the active
        // one can differ.
        if (sideRules.focusLeavesWithActivation && Core().focusWindow == window->handle) {
            WindowFocused(nullptr);
        }
    }
    SendToWindow(window->handle, WM_ACTIVATE,
                 ActivateParam(active ? WA_ACTIVE : WA_INACTIVE, window->minimized),
                 reinterpret_cast<LPARAM>(active ? previous : NULL));
}

// Null takes the focus from whichever window has it. The new state is stored first, so a nested
// request for the same window does nothing; then the old window hears WM_KILLFOCUS before the new
// one hears WM_SETFOCUS.
void WindowFocused(Window* window) {
    const HWND previous = Core().focusWindow;
    const HWND next = window != nullptr ? window->handle : NULL;
    if (previous == next) {
        return;
    }
    Core().focusWindow = next;
    if (previous != NULL) {
        SendToWindow(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0);
    }
    if (next != NULL) {
        FocusSurface(window);
        SendToWindow(next, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
}

void SideHiddenChanged(bool hidden) {
    // Recorded before the loop, so that a procedure calling ShowWindow meanwhile does not restore
    // its window, and a window it creates starts minimised.
    Core().sideHidden = hidden;
    // By handle: the window procedure may destroy windows meanwhile.
    for (const HWND handle : AllWindows()) {
        Window* window = LookupWindow(handle);
        if (window == nullptr || !window->visible) {
            continue;
        }
        if (hidden) {
            WindowMinimized(window);
        } else {
            WindowRestored(window);
        }
    }
}

// On gaining the focus, the oldest window that is visible and not minimised is activated; the
// later ones then find activeWindow set and are passed over, unless a procedure cleared it again.
void SideFocusChanged(bool focused) {
    Core().sideFocused = focused;
    for (const HWND handle : AllWindows()) {
        Window* window = LookupWindow(handle);
        if (window == nullptr || !window->visible || window->minimized) {
            continue;
        }
        if (!focused) {
            WindowActivated(window, false);
        } else if (Core().activeWindow == NULL) {
            WindowActivated(window, true);
            // Usually done already by DefWindowProcA's WM_ACTIVATE, and then without effect; it
            // matters where the procedure handles that message itself.
            WindowFocused(window);
        }
    }
}

void SystemCommand(Window* window, WPARAM command) {
    if (!sideRules.framed) {
        return;
    }
    // Windows uses the low four bits of a system command for itself: a double click on the title
    // bar sends 0xF032, which the mask turns into SC_MAXIMIZE, 0xF030.
    switch (command & 0xFFF0) {
    case SC_MINIMIZE:
        MinimizeSurface(window);
        WindowMinimized(window);
        break;
    case SC_RESTORE:
        if (RestoreSurface(window, SW_RESTORE)) {
            WindowRestored(window);
        }
        break;
    case SC_MAXIMIZE:
        RestoreSurface(window, SW_MAXIMIZE);
        break;
    default: // no menus, and the screen saver is the desktop's
        break;
    }
}

} // namespace compat

extern "C" {

BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD, BOOL, DWORD) {
    // Every side draws a window's frame (if any) outside its client area, so
    // the outer size that CreateWindowExA takes is the client size.
    if (lpRect == NULL) {
        Refuse("AdjustWindowRectEx", "no rectangle given");
        return FALSE;
    }
    return TRUE;
}

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                            int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                            HINSTANCE hInstance, LPVOID lpParam) {
    WindowClass* windowClass = FindClass(lpClassName, hInstance);
    if (windowClass == nullptr) {
        Refuse("CreateWindowExA", "no such window class");
        return NULL;
    }
    // Child windows are not supported: every window is a top-level one.
    if ((dwStyle & WS_CHILD) != 0) {
        Refuse("CreateWindowExA", "child windows are not supported");
        return NULL;
    }
    if (hWndParent != NULL && LookupWindow(hWndParent) == nullptr) {
        Refuse("CreateWindowExA", "no such owner window");
        return NULL;
    }
    int x = X;
    int y = Y;
    // nWidth decides for both: when it is CW_USEDEFAULT, nHeight is ignored and the window is 640
    // by 480.
    int width = nWidth == CW_USEDEFAULT ? 640 : nWidth;
    int height = nWidth == CW_USEDEFAULT ? 480 : nHeight;
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;

    auto* window = new Window{};
    window->windowClass = windowClass;
    // The stored style leaves WS_VISIBLE out because the window starts hidden; the procedure still
    // sees the full style in CREATESTRUCTA.
    window->style = dwStyle & ~WS_VISIBLE;
    window->exStyle = dwExStyle;
    window->surface =
        CreateSurface(window, lpWindowName != NULL ? lpWindowName : "", &x, &y, width, height);
    // No handle, class count or list entry exists yet, so deleting the object undoes everything.
    // CreateSurface has already said why.
    if (window->surface == nullptr) {
        delete window;
        return NULL;
    }
    Measure(window);
    // A window made while the side is away starts minimised; if it is visible, SideHiddenChanged
    // restores it when the side returns.
    window->minimized = Core().sideHidden;
    window->handle = AsHandle<HWND>(NewHandle(HandleWindow, window));
    // The count makes UnregisterClassA refuse while the window exists, which keeps windowClass
    // pointing at a live entry.
    windowClass->windows += 1;
    Core().windows.push_back(window);

    // x and y are those CreateSurface may have replaced with its own placement; width and height
    // are the requested ones, not the measured client size.
    CREATESTRUCTA create{
        lpParam, windowClass->instance,      hMenu,        hWndParent,  height,   width, y,
        x,       static_cast<LONG>(dwStyle), lpWindowName, lpClassName, dwExStyle};
    const HWND handle = window->handle;
    // WM_CREATE is sent only if WM_NCCREATE gave a nonzero result, and there only -1 refuses.
    // DefWindowProcA's answers, TRUE and 0, accept both.
    if (SendToWindow(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0 ||
        SendToWindow(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        Refuse("CreateWindowExA", "the window procedure refused the window");
        DestroyWindow(handle);
        return NULL;
    }
    // The procedure may have destroyed the window during creation, so it is looked up again by
    // handle, here and once more after ShowWindow.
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
    // A procedure that calls DestroyWindow from one of the messages below arrives here and gets
    // FALSE, so the teardown runs once.
    if (window->destroying) {
        Refuse("DestroyWindow", "the window is being destroyed already");
        return FALSE;
    }
    window->destroying = true;
    // Not done through Hide, so no WM_SHOWWINDOW is sent on destruction.
    if (window->visible) {
        ShowSurface(window, false);
        window->visible = false;
    }
    WindowActivated(window, false);
    if (Core().focusWindow == hWnd) {
        WindowFocused(nullptr);
    }
    // The handle still works during both messages, so the procedure can look up its window or
    // device context for its own cleanup.
    SendToWindow(hWnd, WM_DESTROY, 0, 0);
    SendToWindow(hWnd, WM_NCDESTROY, 0, 0);

    // Comes after the last message, so that whatever the procedure posted to this window while
    // being destroyed is dropped too.
    DropMessagesFor(hWnd);
    ForgetGlWindow(window);
    FreeDc(window);
    DestroySurface(window->surface);
    window->surface = nullptr;
    window->windowClass->windows -= 1;
    for (auto it = Core().windows.begin(); it != Core().windows.end(); ++it) {
        if (*it == window) {
            Core().windows.erase(it);
            break;
        }
    }
    // Freed before the delete, so that the handle never leads to a deleted Window.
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
    // The result tells whether the window was visible before the call, not whether the command
    // succeeded.
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    switch (nCmdShow) {
    case SW_HIDE:
        Hide(window);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        // Shown and given its first size before being minimised, so a new window hears
        // SIZE_RESTORED and then SIZE_MINIMIZED.
        Show(window);
        SendFirstSize(window);
        MinimizeSurface(window);
        WindowMinimized(window);
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        Show(window);
        SendFirstSize(window);
        break;
    default: // SW_SHOW, SW_SHOWNORMAL, SW_SHOWDEFAULT, SW_RESTORE, SW_MAXIMIZE
        Show(window);
        // While the side is away its windows stay minimised.
        if (!Core().sideHidden && RestoreSurface(window, nCmdShow)) {
            WindowRestored(window);
        }
        if (MayActivate(window)) {
            WindowActivated(window, true);
        }
        // Follows the activation: a new window that is not minimised hears WM_SHOWWINDOW,
        // WM_ACTIVATE, then WM_SIZE and WM_MOVE.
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
    if (window->visible) {
        RaiseSurface(window);
    }
    // A hidden window is activated without being raised, and the result is TRUE even where the
    // side's rules keep a minimised window inactive.
    if (MayActivate(window)) {
        WindowActivated(window, true);
    }
    return TRUE;
}

HWND WINAPI SetFocus(HWND hWnd) {
    const HWND previous = Core().focusWindow;
    if (hWnd == NULL) {
        WindowFocused(nullptr);
        return previous;
    }
    Window* window = LookupWindow(hWnd);
    if (window == nullptr) {
        Refuse("SetFocus", "no such window");
        return NULL;
    }
    if (MayActivate(window)) {
        // Activation comes first and may already move the focus through DefWindowProcA; the next
        // call then changes nothing. previous was read earlier, so the caller still gets the
        // window that had the focus before.
        WindowActivated(window, true);
        WindowFocused(window);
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
    // A window has at most one device context, made on first request with the stock font selected.
    // Repeated calls give the same handle and are not counted.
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
        // Since GetDC does not count, one release ends the handle for every holder, along with the
        // font selected into it. The next GetDC gives a new handle with the stock font.
        FreeDc(window);
    }
    return 1;
}

} // extern "C"

namespace compat {

// DefWindowProcA's own destroying and focusing: the same calls in this
// file, so that a layer over the program's calls sees only the program's.
BOOL DestroyWindowNow(HWND window) {
    return DestroyWindow(window);
}

HWND FocusWindowNow(HWND window) {
    return SetFocus(window);
}

} // namespace compat
