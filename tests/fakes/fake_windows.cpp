#include "tests/fakes/fake_windows.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "tests/fakes/call_log.h"

namespace {

constexpr std::uintptr_t instanceValue = 0x400000;
constexpr std::uintptr_t systemIconBase = 0x7F010000;
constexpr std::uintptr_t systemCursorBase = 0x7F020000;
constexpr std::uintptr_t firstHandle = 0x1000;
constexpr int emptyLookLimit = 10000;

struct WindowData {
    FakeWindow info;
    HINSTANCE instance;
    WNDPROC wndProc;
    bool shownBefore;
};

struct DcData {
    bool alive;
    HWND window;
};

struct ContextData {
    bool alive;
    HDC dc;
};

struct ClassKey {
    std::string lowerName;
    HINSTANCE instance;
    bool operator<(const ClassKey& other) const {
        return lowerName != other.lowerName ? lowerName < other.lowerName
                                            : instance < other.instance;
    }
};

struct State {
    std::uintptr_t nextHandle = firstHandle;
    ATOM nextAtom = 0xC000;
    std::map<ClassKey, FakeClass> classes;
    std::map<HWND, WindowData> windows;
    std::map<HWND, int> pixelFormats; // per window, once set
    std::map<HDC, DcData> dcs;
    std::map<HGLRC, ContextData> contexts;
    HGLRC currentContext = nullptr;
    HDC currentDC = nullptr;
    HWND lastWindow = nullptr;
    HWND foreground = nullptr;
    HWND focus = nullptr;
    FakeCreateWindowCall lastCreate = {};
    PIXELFORMATDESCRIPTOR lastPixelFormat = {};
    FakeDisplayMode displayMode = {false, 0, 0, 0};
    int cursorCount = 0;
    std::vector<FakeMessageBox> boxes;
    std::deque<int> answers;
    std::deque<MSG> queue;
    bool quitPosted = false;
    int quitCode = 0;
    int emptyLooks = 0;
    std::function<void(int)> dryHook;
    std::set<int> keysDown;
    std::set<int> keysToggled;
    std::map<std::string, int> callCounts;
    std::set<std::string> alwaysFail;
    std::multiset<std::pair<std::string, int>> failAt; // name, call number
};

State& S() {
    static State state;
    return state;
}

double Num(std::uintptr_t value) {
    return static_cast<double>(value);
}

template <typename Handle> Handle NewHandle() {
    return reinterpret_cast<Handle>(S().nextHandle++);
}

std::string Lower(const char* text) {
    std::string out = text != nullptr ? text : "";
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

WindowData* LiveWindow(HWND hwnd) {
    auto found = S().windows.find(hwnd);
    return found != S().windows.end() && found->second.info.alive ? &found->second : nullptr;
}

DcData* LiveDC(HDC hdc) {
    auto found = S().dcs.find(hdc);
    return found != S().dcs.end() && found->second.alive ? &found->second : nullptr;
}

ContextData* LiveContext(HGLRC hglrc) {
    auto found = S().contexts.find(hglrc);
    return found != S().contexts.end() && found->second.alive ? &found->second : nullptr;
}

// The resource id of a MAKEINTRESOURCE name, 0 for a real string.
double ResourceId(LPCSTR name) {
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    return value <= 0xFFFF ? Num(value) : 0.0;
}

void AddDescriptor(std::vector<double>& args, const PIXELFORMATDESCRIPTOR& p) {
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

struct Frame {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// How far the outer rectangle reaches beyond the client area.
Frame FrameOf(DWORD style, bool menu) {
    LONG border = 0;
    if ((style & WS_THICKFRAME) != 0) {
        border = 8;
    } else if ((style & WS_CAPTION) != 0) { // WS_BORDER or WS_DLGFRAME
        border = 1;
    }
    LONG top = border;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        top += 23;
    }
    if (menu) {
        top += 20;
    }
    return Frame{border, top, border, border};
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* window = LiveWindow(hwnd);
    if (window == nullptr || window->wndProc == nullptr) {
        return 0;
    }
    // The procedure may create or destroy windows, so nothing is held across it.
    const WNDPROC proc = window->wndProc;
    return proc(hwnd, message, wParam, lParam);
}

LPARAM SizeParam(int width, int height) {
    return static_cast<LPARAM>((static_cast<std::uintptr_t>(height & 0xFFFF) << 16) |
                               static_cast<std::uintptr_t>(width & 0xFFFF));
}

bool Matches(const MSG& msg, HWND hwnd, UINT min, UINT max) {
    if (hwnd != nullptr && msg.hwnd != hwnd) {
        return false;
    }
    return (min == 0 && max == 0) || (msg.message >= min && msg.message <= max);
}

} // namespace

// --- Scripting and inspection ---------------------------------------------

void ResetFakeWindows() {
    S() = State();
}

void FailCall(const char* name, int nth) {
    if (nth <= 0) {
        S().alwaysFail.insert(name);
    } else {
        S().failAt.insert({name, S().callCounts[name] + nth});
    }
}

bool FakeCallFails(const char* name) {
    const int number = ++S().callCounts[name];
    return S().alwaysFail.count(name) != 0 || S().failAt.count({name, number}) != 0;
}

void QueueMessageBoxAnswer(int answer) {
    S().answers.push_back(answer);
}

void PostFakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg = {};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    S().queue.push_back(msg);
}

void SetQueueDryHook(std::function<void(int)> hook) {
    S().dryHook = std::move(hook);
}

void SetKeyDown(int virtualKey, bool down) {
    if (down) {
        S().keysDown.insert(virtualKey);
    } else {
        S().keysDown.erase(virtualKey);
    }
}

void SetKeyToggled(int virtualKey, bool toggled) {
    if (toggled) {
        S().keysToggled.insert(virtualKey);
    } else {
        S().keysToggled.erase(virtualKey);
    }
}

const std::vector<FakeMessageBox>& FakeMessageBoxes() {
    return S().boxes;
}

const FakeClass* FakeRegisteredClass(const char* name) {
    const std::string lower = Lower(name);
    for (const auto& entry : S().classes) {
        if (entry.first.lowerName == lower) {
            return &entry.second;
        }
    }
    return nullptr;
}

int FakeRegisteredClassCount() {
    return static_cast<int>(S().classes.size());
}

const FakeCreateWindowCall& FakeLastCreateWindow() {
    return S().lastCreate;
}

const FakeWindow* FakeWindowOf(HWND hwnd) {
    auto found = S().windows.find(hwnd);
    return found != S().windows.end() ? &found->second.info : nullptr;
}

FakeDisplayMode FakeCurrentDisplayMode() {
    return S().displayMode;
}

int FakeLiveHandleCount() {
    int count = 0;
    for (const auto& w : S().windows) {
        count += w.second.info.alive ? 1 : 0;
    }
    for (const auto& d : S().dcs) {
        count += d.second.alive ? 1 : 0;
    }
    for (const auto& c : S().contexts) {
        count += c.second.alive ? 1 : 0;
    }
    return count;
}

bool FakeIsLiveDC(HDC hdc) {
    return LiveDC(hdc) != nullptr;
}
HGLRC FakeCurrentContext() {
    return S().currentContext;
}
HDC FakeCurrentDC() {
    return S().currentDC;
}
HWND FakeForegroundWindow() {
    return S().foreground;
}
HWND FakeFocusWindow() {
    return S().focus;
}
int FakeCursorCount() {
    return S().cursorCount;
}
HINSTANCE FakeInstance() {
    return reinterpret_cast<HINSTANCE>(instanceValue);
}
const PIXELFORMATDESCRIPTOR& FakeLastPixelFormatRequest() {
    return S().lastPixelFormat;
}

// --- The Windows calls ----------------------------------------------------

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    RecordCall("GetModuleHandleA", {}, lpModuleName != nullptr ? lpModuleName : "");
    if (FakeCallFails("GetModuleHandleA") || lpModuleName != nullptr) {
        return nullptr;
    }
    return FakeInstance();
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    RecordCall("LoadIconA", {Arg(hInstance), ResourceId(lpIconName)});
    if (FakeCallFails("LoadIconA") || hInstance != nullptr || ResourceId(lpIconName) == 0.0) {
        return nullptr;
    }
    return reinterpret_cast<HICON>(systemIconBase + reinterpret_cast<std::uintptr_t>(lpIconName));
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    RecordCall("LoadCursorA", {Arg(hInstance), ResourceId(lpCursorName)});
    if (FakeCallFails("LoadCursorA") || hInstance != nullptr || ResourceId(lpCursorName) == 0.0) {
        return nullptr;
    }
    return reinterpret_cast<HCURSOR>(systemCursorBase +
                                     reinterpret_cast<std::uintptr_t>(lpCursorName));
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass) {
    if (lpWndClass == nullptr) {
        RecordCall("RegisterClassA", {});
        FakeCallFails("RegisterClassA");
        return 0;
    }
    const WNDCLASSA& wc = *lpWndClass;
    RecordCall("RegisterClassA",
               {Num(wc.style), Num(static_cast<std::uintptr_t>(wc.cbClsExtra)),
                Num(static_cast<std::uintptr_t>(wc.cbWndExtra)), Arg(wc.hInstance), Arg(wc.hIcon),
                Arg(wc.hCursor), Arg(wc.hbrBackground), wc.lpfnWndProc != nullptr ? 1.0 : 0.0},
               wc.lpszClassName != nullptr ? wc.lpszClassName : "");
    if (FakeCallFails("RegisterClassA") || wc.lpszClassName == nullptr ||
        wc.lpfnWndProc == nullptr) {
        return 0;
    }
    const ClassKey key{Lower(wc.lpszClassName), wc.hInstance};
    if (S().classes.count(key) != 0) {
        return 0;
    }
    S().classes[key] = FakeClass{
        wc.lpszClassName, wc.style, wc.lpfnWndProc, wc.cbClsExtra,    wc.cbWndExtra,
        wc.hInstance,     wc.hIcon, wc.hCursor,     wc.hbrBackground, wc.lpszMenuName != nullptr};
    return S().nextAtom++;
}

BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
    RecordCall("UnregisterClassA", {Arg(hInstance)}, lpClassName != nullptr ? lpClassName : "");
    if (FakeCallFails("UnregisterClassA")) {
        return FALSE;
    }
    auto found = S().classes.find(ClassKey{Lower(lpClassName), hInstance});
    if (lpClassName == nullptr || found == S().classes.end()) {
        return FALSE;
    }
    for (const auto& w : S().windows) {
        if (w.second.info.alive && w.second.instance == hInstance &&
            Lower(w.second.info.className.c_str()) == found->first.lowerName) {
            return FALSE; // the class still has windows
        }
    }
    S().classes.erase(found);
    return TRUE;
}

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* lpDevMode, DWORD dwFlags) {
    if (lpDevMode == nullptr) {
        RecordCall("ChangeDisplaySettingsA", {Num(dwFlags)});
        if (FakeCallFails("ChangeDisplaySettingsA")) {
            return DISP_CHANGE_FAILED;
        }
        S().displayMode = FakeDisplayMode{false, 0, 0, 0};
        return DISP_CHANGE_SUCCESSFUL;
    }
    const DEVMODEA& mode = *lpDevMode;
    RecordCall("ChangeDisplaySettingsA",
               {Num(mode.dmSize), Num(mode.dmFields), Num(mode.dmPelsWidth), Num(mode.dmPelsHeight),
                Num(mode.dmBitsPerPel), Num(dwFlags)});
    if (FakeCallFails("ChangeDisplaySettingsA")) {
        return DISP_CHANGE_BADMODE;
    }
    S().displayMode = FakeDisplayMode{true, mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel};
    return DISP_CHANGE_SUCCESSFUL;
}

int WINAPI ShowCursor(BOOL bShow) {
    RecordCall("ShowCursor", {static_cast<double>(bShow)});
    FakeCallFails("ShowCursor"); // the counter always moves; there is nothing to fail
    S().cursorCount += bShow ? 1 : -1;
    return S().cursorCount;
}

BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
    if (lpRect == nullptr) {
        RecordCall("AdjustWindowRectEx",
                   {0, 0, 0, 0, Num(dwStyle), static_cast<double>(bMenu), Num(dwExStyle)});
        FakeCallFails("AdjustWindowRectEx");
        return FALSE;
    }
    RecordCall("AdjustWindowRectEx",
               {static_cast<double>(lpRect->left), static_cast<double>(lpRect->top),
                static_cast<double>(lpRect->right), static_cast<double>(lpRect->bottom),
                Num(dwStyle), static_cast<double>(bMenu), Num(dwExStyle)});
    if (FakeCallFails("AdjustWindowRectEx")) {
        return FALSE;
    }
    const Frame frame = FrameOf(dwStyle, bMenu != FALSE);
    lpRect->left -= frame.left;
    lpRect->top -= frame.top;
    lpRect->right += frame.right;
    lpRect->bottom += frame.bottom;
    return TRUE;
}

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                            int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                            HINSTANCE hInstance, LPVOID lpParam) {
    const std::string title = lpWindowName != nullptr ? lpWindowName : "";
    RecordCall("CreateWindowExA",
               {Num(dwExStyle), Num(dwStyle), static_cast<double>(X), static_cast<double>(Y),
                static_cast<double>(nWidth), static_cast<double>(nHeight), Arg(hWndParent),
                Arg(hMenu), Arg(hInstance), Arg(lpParam)},
               title);
    const std::string className = lpClassName != nullptr ? lpClassName : "";
    S().lastCreate =
        FakeCreateWindowCall{dwExStyle, className, title,      dwStyle, X,         Y,
                             nWidth,    nHeight,   hWndParent, hMenu,   hInstance, lpParam};
    if (FakeCallFails("CreateWindowExA")) {
        return nullptr;
    }
    auto found = S().classes.find(ClassKey{Lower(lpClassName), hInstance});
    if (lpClassName == nullptr || found == S().classes.end()) {
        return nullptr;
    }
    const Frame frame = FrameOf(dwStyle, hMenu != nullptr);
    const int clientWidth = nWidth - static_cast<int>(frame.left + frame.right);
    const int clientHeight = nHeight - static_cast<int>(frame.top + frame.bottom);
    const HWND hwnd = NewHandle<HWND>();
    WindowData data;
    data.info = FakeWindow{true,
                           className,
                           title,
                           dwExStyle,
                           dwStyle,
                           X,
                           Y,
                           nWidth,
                           nHeight,
                           clientWidth > 0 ? clientWidth : 0,
                           clientHeight > 0 ? clientHeight : 0,
                           (dwStyle & WS_VISIBLE) != 0};
    data.instance = hInstance;
    data.wndProc = found->second.wndProc;
    data.shownBefore = data.info.visible;
    S().windows[hwnd] = data;
    S().lastWindow = hwnd;
    if (Send(hwnd, WM_CREATE, 0, 0) == -1) {
        S().windows[hwnd].info.alive = false;
        return nullptr;
    }
    return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    RecordCall("DestroyWindow", {Arg(hWnd)});
    if (FakeCallFails("DestroyWindow") || LiveWindow(hWnd) == nullptr) {
        return FALSE;
    }
    Send(hWnd, WM_DESTROY, 0, 0);
    WindowData* window = LiveWindow(hWnd);
    if (window == nullptr) {
        return TRUE; // the procedure destroyed it itself
    }
    window->info.alive = false;
    window->info.visible = false;
    for (auto& dc : S().dcs) {
        if (dc.second.window == hWnd && dc.second.alive) {
            dc.second.alive = false;
            if (S().currentDC == dc.first) {
                S().currentDC = nullptr; // the context stays current without a DC
            }
        }
    }
    if (S().foreground == hWnd) {
        S().foreground = nullptr;
    }
    if (S().focus == hWnd) {
        S().focus = nullptr;
    }
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    RecordCall("ShowWindow", {Arg(hWnd), static_cast<double>(nCmdShow)});
    WindowData* window = LiveWindow(hWnd);
    if (FakeCallFails("ShowWindow") || window == nullptr) {
        return FALSE;
    }
    const BOOL wasVisible = window->info.visible ? TRUE : FALSE;
    if (nCmdShow == SW_HIDE) {
        if (wasVisible) {
            window->info.visible = false;
            Send(hWnd, WM_SHOWWINDOW, FALSE, 0);
        }
        return wasVisible;
    }
    if (!wasVisible) {
        const bool firstShow = !window->shownBefore;
        const LPARAM size = SizeParam(window->info.clientWidth, window->info.clientHeight);
        window->info.visible = true;
        window->shownBefore = true;
        S().foreground = hWnd;
        S().focus = hWnd;
        Send(hWnd, WM_SHOWWINDOW, TRUE, 0);
        Send(hWnd, WM_ACTIVATE, WA_ACTIVE, 0);
        if (firstShow) {
            Send(hWnd, WM_SIZE, SIZE_RESTORED, size);
        }
    }
    return wasVisible;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
    RecordCall("SetForegroundWindow", {Arg(hWnd)});
    if (FakeCallFails("SetForegroundWindow") || LiveWindow(hWnd) == nullptr) {
        return FALSE;
    }
    S().foreground = hWnd;
    return TRUE;
}

HWND WINAPI SetFocus(HWND hWnd) {
    RecordCall("SetFocus", {Arg(hWnd)});
    if (FakeCallFails("SetFocus") || (hWnd != nullptr && LiveWindow(hWnd) == nullptr)) {
        return nullptr;
    }
    const HWND previous = S().focus;
    S().focus = hWnd;
    return previous;
}

HDC WINAPI GetDC(HWND hWnd) {
    RecordCall("GetDC", {Arg(hWnd)});
    if (FakeCallFails("GetDC") || (hWnd != nullptr && LiveWindow(hWnd) == nullptr)) {
        return nullptr;
    }
    const HDC hdc = NewHandle<HDC>();
    S().dcs[hdc] = DcData{true, hWnd};
    return hdc;
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
    RecordCall("ReleaseDC", {Arg(hWnd), Arg(hDC)});
    DcData* dc = LiveDC(hDC);
    if (FakeCallFails("ReleaseDC") || dc == nullptr || dc->window != hWnd) {
        return 0;
    }
    dc->alive = false;
    if (S().currentDC == hDC) {
        S().currentDC = nullptr;
    }
    return 1;
}

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    const std::string text = lpText != nullptr ? lpText : "";
    RecordCall("MessageBoxA", {Arg(hWnd), Num(uType)}, text);
    FakeCallFails("MessageBoxA"); // counted only: a box is always shown
    int answer = IDOK;
    const UINT buttons = uType & MB_TYPEMASK;
    if (buttons != MB_OK) {
        if (!S().answers.empty()) {
            answer = S().answers.front();
            S().answers.pop_front();
        } else {
            answer = buttons == MB_YESNO ? IDNO : IDCANCEL;
        }
    }
    // lpCaption null shows "Error" on Windows.
    S().boxes.push_back(
        FakeMessageBox{hWnd, text, lpCaption != nullptr ? lpCaption : "Error", uType, answer});
    return answer;
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg) {
    RecordCall("PeekMessageA",
               {Arg(hWnd), Num(wMsgFilterMin), Num(wMsgFilterMax), Num(wRemoveMsg)});
    if (FakeCallFails("PeekMessageA") || lpMsg == nullptr) {
        return FALSE;
    }
    const bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    State& s = S();
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (Matches(*it, hWnd, wMsgFilterMin, wMsgFilterMax)) {
            *lpMsg = *it;
            if (remove) {
                s.queue.erase(it);
            }
            return TRUE;
        }
    }
    if (s.quitPosted) {
        *lpMsg = MSG{};
        lpMsg->message = WM_QUIT;
        lpMsg->wParam = static_cast<WPARAM>(s.quitCode);
        if (remove) {
            s.quitPosted = false;
        }
        return TRUE;
    }
    ++s.emptyLooks;
    if (s.emptyLooks > emptyLookLimit) {
        std::fprintf(stderr,
                     "fake_windows: PeekMessageA found the queue empty %d times; "
                     "nothing ends this loop\n",
                     emptyLookLimit);
        std::abort();
    }
    if (s.dryHook) {
        // A copy: the hook may replace itself.
        const std::function<void(int)> hook = s.dryHook;
        hook(s.emptyLooks);
    }
    return FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr) {
        RecordCall("TranslateMessage", {});
        FakeCallFails("TranslateMessage");
        return FALSE;
    }
    RecordCall("TranslateMessage", {Arg(lpMsg->hwnd), Num(lpMsg->message), Num(lpMsg->wParam),
                                    static_cast<double>(lpMsg->lParam)});
    if (FakeCallFails("TranslateMessage")) {
        return FALSE;
    }
    return lpMsg->message == WM_KEYDOWN || lpMsg->message == WM_SYSKEYDOWN ? TRUE : FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
    if (lpMsg == nullptr) {
        RecordCall("DispatchMessageA", {});
        FakeCallFails("DispatchMessageA");
        return 0;
    }
    RecordCall("DispatchMessageA", {Arg(lpMsg->hwnd), Num(lpMsg->message), Num(lpMsg->wParam),
                                    static_cast<double>(lpMsg->lParam)});
    if (FakeCallFails("DispatchMessageA")) {
        return 0;
    }
    const HWND target = lpMsg->hwnd != nullptr ? lpMsg->hwnd : S().lastWindow;
    return Send(target, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

void WINAPI PostQuitMessage(int nExitCode) {
    RecordCall("PostQuitMessage", {static_cast<double>(nExitCode)});
    FakeCallFails("PostQuitMessage");
    S().quitPosted = true;
    S().quitCode = nExitCode;
}

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    RecordCall("DefWindowProcA", {Arg(hWnd), Num(Msg), Num(wParam), static_cast<double>(lParam)});
    FakeCallFails("DefWindowProcA");
    return 0;
}

SHORT WINAPI GetKeyState(int nVirtKey) {
    RecordCall("GetKeyState", {static_cast<double>(nVirtKey)});
    if (FakeCallFails("GetKeyState")) {
        return 0;
    }
    const int down = S().keysDown.count(nVirtKey) != 0 ? -0x8000 : 0;
    const int toggled = S().keysToggled.count(nVirtKey) != 0 ? 1 : 0;
    return static_cast<SHORT>(down | toggled);
}

int WINAPI ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd) {
    std::vector<double> args{Arg(hdc)};
    if (ppfd != nullptr) {
        AddDescriptor(args, *ppfd);
        S().lastPixelFormat = *ppfd;
    }
    RecordCall("ChoosePixelFormat", std::move(args));
    if (FakeCallFails("ChoosePixelFormat") || ppfd == nullptr || LiveDC(hdc) == nullptr) {
        return 0;
    }
    return FakePixelFormatIndex;
}

BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd) {
    std::vector<double> args{Arg(hdc), static_cast<double>(format)};
    if (ppfd != nullptr) {
        AddDescriptor(args, *ppfd);
    }
    RecordCall("SetPixelFormat", std::move(args));
    DcData* dc = LiveDC(hdc);
    if (FakeCallFails("SetPixelFormat") || dc == nullptr || format <= 0 ||
        S().pixelFormats.count(dc->window) != 0) {
        return FALSE;
    }
    S().pixelFormats[dc->window] = format;
    return TRUE;
}

BOOL WINAPI SwapBuffers(HDC hdc) {
    RecordCall("SwapBuffers", {Arg(hdc)});
    if (FakeCallFails("SwapBuffers") || LiveDC(hdc) == nullptr) {
        return FALSE;
    }
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC hdc) {
    RecordCall("wglCreateContext", {Arg(hdc)});
    DcData* dc = LiveDC(hdc);
    if (FakeCallFails("wglCreateContext") || dc == nullptr ||
        S().pixelFormats.count(dc->window) == 0) {
        return nullptr;
    }
    const HGLRC hglrc = NewHandle<HGLRC>();
    S().contexts[hglrc] = ContextData{true, hdc};
    return hglrc;
}

BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc) {
    RecordCall("wglMakeCurrent", {Arg(hdc), Arg(hglrc)});
    if (FakeCallFails("wglMakeCurrent")) {
        return FALSE;
    }
    if (hglrc == nullptr) {
        S().currentContext = nullptr;
        S().currentDC = nullptr;
        return TRUE;
    }
    if (LiveContext(hglrc) == nullptr || LiveDC(hdc) == nullptr) {
        return FALSE;
    }
    S().currentContext = hglrc;
    S().currentDC = hdc;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC hglrc) {
    RecordCall("wglDeleteContext", {Arg(hglrc)});
    ContextData* context = LiveContext(hglrc);
    if (FakeCallFails("wglDeleteContext") || context == nullptr) {
        return FALSE;
    }
    context->alive = false;
    if (S().currentContext == hglrc) {
        S().currentContext = nullptr;
        S().currentDC = nullptr;
    }
    return TRUE;
}

} // extern "C"
