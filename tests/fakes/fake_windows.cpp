/*
 * Simulates windows, messages, device contexts and GL contexts in memory, with tests scripting the
 * failures and answers. A call enters through an extern "C" function stamped out from the call
 * list at the end: it records the arguments, lets Before keep what a failure would lose, counts
 * the call, and then returns the scripted failure value or runs the body in namespace fake. The
 * bodies share the one State behind S(), which tests set up and inspect through the functions in
 * between. A registered class supplies the window procedure, and Send calls it directly.
 */
#include "tests/fakes/fake_windows.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <type_traits>
#include <utility>

#include "tests/fakes/call_arguments.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_calls.h"
#include "tests/fakes/fake_font.h"

using namespace call_arguments;

namespace {

constexpr std::uintptr_t instanceValue = 0x400000;
constexpr std::uintptr_t systemIconBase = 0x7F010000;
constexpr std::uintptr_t systemCursorBase = 0x7F020000;
constexpr std::uintptr_t firstHandle = 0x1000;
constexpr int emptyLookLimit = 10000;

// Adds to the window description what only the fake needs: the instance for finding the class
// again, the procedure copied from the class at creation, and whether the window has been visible,
// which decides if showing it sends WM_SIZE.
struct WindowData {
    FakeWindow info;
    HINSTANCE instance;
    WNDPROC wndProc;
    bool shownBefore;
};

// A released DC stays in the map with alive false. The window is null for a DC obtained without
// one.
struct DcData {
    bool alive;
    HWND window;
};

struct ContextData {
    bool alive;
    HDC dc;
};

// Class names ignore case, and the same name may be registered once per instance, so both parts
// make up the key.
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
    // Receives dispatched messages that name no window. It is not cleared on destruction; Send
    // then finds no live window and returns 0.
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
    // The quit request is a flag and not a queue entry, so that PeekMessageA can hold it back
    // until no queued message matches.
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

// One counter serves windows, DCs and GL contexts: the first gets 0x1000, the next 0x1001. Values
// are not reused before a reset, so a dead handle is not mistaken for a newer object.
template <typename Handle> Handle NewHandle() {
    return reinterpret_cast<Handle>(S().nextHandle++);
}

std::string Lower(const char* text) {
    std::string out = text != nullptr ? text : "";
    for (char& c : out) {
        // std::tolower is undefined for negative values other than EOF, hence the step through
        // unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Destroyed windows stay in the map, so FakeWindowOf can still describe them, while calls that
// look them up here treat them as unknown. The pointer stays valid when other windows are added,
// since map entries do not move.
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
    // WS_CAPTION is two bits, and only both together make a title bar; WS_BORDER alone gives the
    // thin border and no more.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        top += 23;
    }
    if (menu) {
        top += 20;
    }
    // A thick frame with caption and menu gives 8 on the left, right and bottom, and 8 + 23 + 20 =
    // 51 on top.
    return Frame{border, top, border, border};
}

// Runs the procedure at once, without the queue. An unknown or dead window, or one without a
// procedure, answers 0.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* window = LiveWindow(hwnd);
    if (window == nullptr || window->wndProc == nullptr) {
        return 0;
    }
    // The procedure may create or destroy windows, so nothing is held across it.
    const WNDPROC proc = window->wndProc;
    return proc(hwnd, message, wParam, lParam);
}

// Packs the size as WM_SIZE carries it, width in the low word and height in the high word: 800 by
// 600 becomes 0x02580320.
LPARAM SizeParam(int width, int height) {
    return static_cast<LPARAM>((static_cast<std::uintptr_t>(height & 0xFFFF) << 16) |
                               static_cast<std::uintptr_t>(width & 0xFFFF));
}

// A null window accepts messages for every window, and a range of 0 to 0 accepts every message;
// otherwise both ends of the range are included.
bool Matches(const MSG& msg, HWND hwnd, UINT min, UINT max) {
    if (hwnd != nullptr && msg.hwnd != hwnd) {
        return false;
    }
    return (min == 0 && max == 0) || (msg.message >= min && msg.message <= max);
}

} // namespace

// --- Scripting and inspection ---------------------------------------------

void ResetFakeWindows() {
    // Scripted failures, answers and hooks go as well, and handles start again at 0x1000, so a
    // handle kept from before the reset can equal a new one.
    S() = State();
}

void ResetWindowsDouble() {
    ResetFakeWindows();
    ResetFakeFont();
}

void FailCall(const char* name, int nth) {
    if (nth <= 0) {
        S().alwaysFail.insert(name);
    } else {
        // The number is stored counted from the last reset: after two calls, nth 1 is stored as 3
        // and makes the third call fail.
        S().failAt.insert({name, S().callCounts[name] + nth});
    }
}

bool FakeCallFails(const char* name) {
    // Every look advances the count, so this must run exactly once per call. Entries stay in
    // failAt, but the count only rises, so each of them matches a single call.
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

// The instance is ignored: if several instances registered the name, the first in key order is
// returned. The pointer lasts until that class is unregistered or the fake is reset.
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

// Also finds destroyed windows, with alive false, so null means the handle was not given out since
// the last reset.
const FakeWindow* FakeWindowOf(HWND hwnd) {
    auto found = S().windows.find(hwnd);
    return found != S().windows.end() ? &found->second.info : nullptr;
}

FakeDisplayMode FakeCurrentDisplayMode() {
    return S().displayMode;
}

// Covers windows, DCs and GL contexts. Fonts are counted separately by AliveFontCount, and icons
// and cursors are not tracked.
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

namespace fake {

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
    if (lpModuleName != nullptr) {
        return nullptr;
    }
    return FakeInstance();
}

HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    if (hInstance != nullptr || ResourceId(lpIconName) == 0.0) {
        return nullptr;
    }
    // The same id gives the same handle each time: IDI_APPLICATION, 0x7F00, becomes 0x7F017F00.
    // Cursors use the next base, so the two kinds do not overlap for 16-bit ids.
    return reinterpret_cast<HICON>(systemIconBase + reinterpret_cast<std::uintptr_t>(lpIconName));
}

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (hInstance != nullptr || ResourceId(lpCursorName) == 0.0) {
        return nullptr;
    }
    return reinterpret_cast<HCURSOR>(systemCursorBase +
                                     reinterpret_cast<std::uintptr_t>(lpCursorName));
}

ATOM RegisterClassA(const WNDCLASSA* lpWndClass) {
    if (lpWndClass == nullptr) {
        return 0;
    }
    const WNDCLASSA& wc = *lpWndClass;
    if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr) {
        return 0;
    }
    const ClassKey key{Lower(wc.lpszClassName), wc.hInstance};
    // A second registration under the same instance fails even if the name differs in case, and
    // the first class stays as it was.
    if (S().classes.count(key) != 0) {
        return 0;
    }
    S().classes[key] = FakeClass{
        wc.lpszClassName, wc.style, wc.lpfnWndProc, wc.cbClsExtra,    wc.cbWndExtra,
        wc.hInstance,     wc.hIcon, wc.hCursor,     wc.hbrBackground, wc.lpszMenuName != nullptr};
    return S().nextAtom++;
}

BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
    auto found = S().classes.find(ClassKey{Lower(lpClassName), hInstance});
    // Lower turns null into an empty name, so the lookup accepts null and the pointer needs its
    // own test here.
    if (lpClassName == nullptr || found == S().classes.end()) {
        return FALSE;
    }
    for (const auto& w : S().windows) {
        // The window keeps the class name as its creator spelled it, so it is lowered before it is
        // compared with the key.
        if (w.second.info.alive && w.second.instance == hInstance &&
            Lower(w.second.info.className.c_str()) == found->first.lowerName) {
            return FALSE; // the class still has windows
        }
    }
    S().classes.erase(found);
    return TRUE;
}

// Accepts whatever mode it is given and only notes it; a null mode drops back to the desktop's
// own.
LONG ChangeDisplaySettingsA(DEVMODEA* lpDevMode, DWORD) {
    if (lpDevMode == nullptr) {
        S().displayMode = FakeDisplayMode{false, 0, 0, 0};
        return DISP_CHANGE_SUCCESSFUL;
    }
    const DEVMODEA& mode = *lpDevMode;
    S().displayMode = FakeDisplayMode{true, mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel};
    return DISP_CHANGE_SUCCESSFUL;
}

int ShowCursor(BOOL bShow) {
    S().cursorCount += bShow ? 1 : -1;
    return S().cursorCount;
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD) {
    if (lpRect == nullptr) {
        return FALSE;
    }
    // A client area of 0, 0, 800, 600 with thick frame and caption but no menu becomes -8, -31,
    // 808, 608.
    const Frame frame = FrameOf(dwStyle, bMenu != FALSE);
    lpRect->left -= frame.left;
    lpRect->top -= frame.top;
    lpRect->right += frame.right;
    lpRect->bottom += frame.bottom;
    return TRUE;
}

// The opening has noted every argument in lastCreate.
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND, HMENU hMenu, HINSTANCE hInstance, LPVOID) {
    // These refer into lastCreate, which a nested creation overwrites, so they are copied into the
    // window before WM_CREATE is sent.
    const std::string& title = S().lastCreate.title;
    const std::string& className = S().lastCreate.className;
    auto found = S().classes.find(ClassKey{Lower(lpClassName), hInstance});
    if (lpClassName == nullptr || found == S().classes.end()) {
        return nullptr;
    }
    const Frame frame = FrameOf(dwStyle, hMenu != nullptr);
    // Undoes AdjustWindowRectEx: an outer size of 816 by 639 with thick frame and caption gives
    // 800 by 600 again. A window smaller than its frame gets a client size of 0.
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
    // A window created with WS_VISIBLE counts as shown already, so a later ShowWindow sends it no
    // WM_SIZE.
    data.shownBefore = data.info.visible;
    // The window must be in the map before WM_CREATE, or Send would not find it and the procedure
    // could not use its own handle.
    S().windows[hwnd] = data;
    S().lastWindow = hwnd;
    // A procedure that answers -1 refuses the window. The entry stays, marked dead, and the caller
    // gets null.
    if (Send(hwnd, WM_CREATE, 0, 0) == -1) {
        S().windows[hwnd].info.alive = false;
        return nullptr;
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hWnd) {
    if (LiveWindow(hWnd) == nullptr) {
        return FALSE;
    }
    // Sent while the window and its DCs are still alive, so that the procedure can release them
    // itself. The window is then looked up afresh, since the procedure may have changed it.
    Send(hWnd, WM_DESTROY, 0, 0);
    WindowData* window = LiveWindow(hWnd);
    if (window == nullptr) {
        return TRUE; // the procedure destroyed it itself
    }
    window->info.alive = false;
    window->info.visible = false;
    // The window's DCs die with it, but GL contexts do not: they stay alive until
    // wglDeleteContext.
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

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    WindowData* window = LiveWindow(hWnd);
    if (window == nullptr) {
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
        // The size and firstShow are taken before the first message, because the procedure may
        // change or destroy the window while it runs.
        const LPARAM size = SizeParam(window->info.clientWidth, window->info.clientHeight);
        window->info.visible = true;
        window->shownBefore = true;
        // Foreground and focus are set before the messages go out, so the procedure sees the
        // window as already active.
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

BOOL SetForegroundWindow(HWND hWnd) {
    if (LiveWindow(hWnd) == nullptr) {
        return FALSE;
    }
    S().foreground = hWnd;
    return TRUE;
}

HWND SetFocus(HWND hWnd) {
    if (hWnd != nullptr && LiveWindow(hWnd) == nullptr) {
        return nullptr;
    }
    // Null is also the answer when nothing had the focus, so the result alone does not tell that
    // from a failure.
    const HWND previous = S().focus;
    S().focus = hWnd;
    return previous;
}

HDC GetDC(HWND hWnd) {
    if (hWnd != nullptr && LiveWindow(hWnd) == nullptr) {
        return nullptr;
    }
    // Each call makes a new DC, even for the same window, and each needs its own ReleaseDC to
    // leave the live count.
    const HDC hdc = NewHandle<HDC>();
    S().dcs[hdc] = DcData{true, hWnd};
    return hdc;
}

int ReleaseDC(HWND hWnd, HDC hDC) {
    DcData* dc = LiveDC(hDC);
    // The DC must be released with the window it was obtained for; a mismatch returns 0 and leaves
    // it alive.
    if (dc == nullptr || dc->window != hWnd) {
        return 0;
    }
    dc->alive = false;
    if (S().currentDC == hDC) {
        S().currentDC = nullptr;
    }
    return 1;
}

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    const std::string text = lpText != nullptr ? lpText : "";
    int answer = IDOK;
    const UINT buttons = uType & MB_TYPEMASK;
    // A box with only an OK button leaves the queued answers alone. The others take the oldest
    // one, or decline if none is left.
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

BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (lpMsg == nullptr) {
        return FALSE;
    }
    const bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    State& s = S();
    // Takes the oldest message that passes the filters and leaves earlier ones that do not in
    // place. The loop ends right after the erase, which makes the iterator invalid.
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (Matches(*it, hWnd, wMsgFilterMin, wMsgFilterMax)) {
            *lpMsg = *it;
            if (remove) {
                s.queue.erase(it);
            }
            return TRUE;
        }
    }
    // The window and range filters do not apply to the quit message. With PM_REMOVE it is reported
    // once; without it, it stays pending.
    if (s.quitPosted) {
        *lpMsg = MSG{};
        lpMsg->message = WM_QUIT;
        lpMsg->wParam = static_cast<WPARAM>(s.quitCode);
        if (remove) {
            s.quitPosted = false;
        }
        return TRUE;
    }
    // The count runs on until the next reset, even if messages arrive in between. The 10001st
    // empty look aborts, so a loop that nothing ends stops the test run instead of hanging it.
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
        // A message the hook posts is seen by the next look; this one still reports an empty
        // queue.
        hook(s.emptyLooks);
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr) {
        return FALSE;
    }
    // Only the result is imitated: no WM_CHAR is queued, so a test that needs one must post it.
    return lpMsg->message == WM_KEYDOWN || lpMsg->message == WM_SYSKEYDOWN ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* lpMsg) {
    if (lpMsg == nullptr) {
        return 0;
    }
    const HWND target = lpMsg->hwnd != nullptr ? lpMsg->hwnd : S().lastWindow;
    return Send(target, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

void PostQuitMessage(int nExitCode) {
    // A second request before the first is taken replaces its exit code; only one quit is pending
    // at a time.
    S().quitPosted = true;
    S().quitCode = nExitCode;
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

SHORT GetKeyState(int nVirtKey) {
    // The top bit of the result marks a key that is down and the lowest one a toggled key: both
    // together give -32767, which is negative as callers expect.
    const int down = S().keysDown.count(nVirtKey) != 0 ? -0x8000 : 0;
    const int toggled = S().keysToggled.count(nVirtKey) != 0 ? 1 : 0;
    return static_cast<SHORT>(down | toggled);
}

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd) {
    if (ppfd == nullptr || LiveDC(hdc) == nullptr) {
        return 0;
    }
    return FakePixelFormatIndex;
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) {
    DcData* dc = LiveDC(hdc);
    // The format belongs to the window and not to the DC, so it can be set once, and a second DC
    // of the same window is refused too.
    if (dc == nullptr || format <= 0 || S().pixelFormats.count(dc->window) != 0) {
        return FALSE;
    }
    S().pixelFormats[dc->window] = format;
    return TRUE;
}

BOOL SwapBuffers(HDC hdc) {
    if (LiveDC(hdc) == nullptr) {
        return FALSE;
    }
    return TRUE;
}

HGLRC wglCreateContext(HDC hdc) {
    DcData* dc = LiveDC(hdc);
    // Any live DC of a window whose format is set will do, not just the one the format was set
    // through.
    if (dc == nullptr || S().pixelFormats.count(dc->window) == 0) {
        return nullptr;
    }
    const HGLRC hglrc = NewHandle<HGLRC>();
    S().contexts[hglrc] = ContextData{true, hdc};
    return hglrc;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc) {
    if (hglrc == nullptr) {
        S().currentContext = nullptr;
        S().currentDC = nullptr;
        return TRUE;
    }
    // A refused call leaves the context and DC that were current in place.
    if (LiveContext(hglrc) == nullptr || LiveDC(hdc) == nullptr) {
        return FALSE;
    }
    S().currentContext = hglrc;
    S().currentDC = hdc;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC hglrc) {
    ContextData* context = LiveContext(hglrc);
    if (context == nullptr) {
        return FALSE;
    }
    context->alive = false;
    // Deleting the current context also leaves no context and no DC current.
    if (S().currentContext == hglrc) {
        S().currentContext = nullptr;
        S().currentDC = nullptr;
    }
    return TRUE;
}

} // namespace fake

// --- The openings, one per call of the list --------------------------------

namespace {

// Gives each call of the list a compile-time value, so that Before can be specialised for single
// calls.
enum class Call {
#define ORVEXA_WIN(result, name, parameters, arguments, failure) name,
#include "compat/win_calls.h"
};

// What a call keeps before a scripted failure can stop it; most keep nothing.
template <Call> struct Before {
    template <typename... T> static void Note(T...) {}
};

template <> struct Before<Call::CreateWindowExA> {
    static void Note(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
        // The names are copied as strings, null becoming empty, so they outlive the caller's
        // buffers. CreateWindowExA reads them back from here.
        S().lastCreate = FakeCreateWindowCall{exStyle,
                                              className != nullptr ? className : "",
                                              title != nullptr ? title : "",
                                              style,
                                              x,
                                              y,
                                              width,
                                              height,
                                              parent,
                                              menu,
                                              instance,
                                              param};
    }
};

template <> struct Before<Call::ChoosePixelFormat> {
    static void Note(HDC, const PIXELFORMATDESCRIPTOR* descriptor) {
        // A null descriptor leaves the one from the previous request in place.
        if (descriptor != nullptr) {
            S().lastPixelFormat = *descriptor;
        }
    }
};

} // namespace

extern "C" {

// The argument list comes with its parentheses, so putting a function name before it makes a call.
// The entry is logged before the body runs, so calls made by a window procedure come after the
// call that triggered them, and wglUseFontBitmapsA can fill in the last entry.
#define ORVEXA_WIN_OPENING(name, arguments)                                                        \
    const Recording recording = Record arguments;                                                  \
    RecordCall(#name, recording.args, recording.text);                                             \
    Before<Call::name>::Note arguments
// A scripted failure returns before the body, so beyond the log, the call count and what Before
// kept, the fake's state stays unchanged.
#define ORVEXA_WIN(result, name, parameters, arguments, failure)                                   \
    result WINAPI name parameters {                                                                \
        ORVEXA_WIN_OPENING(name, arguments);                                                       \
        if (FakeCallFails(#name)) {                                                                \
            return failure;                                                                        \
        }                                                                                          \
        return fake::name arguments;                                                               \
    }
// The count still advances, but its answer is dropped, so FailCall has no effect on these calls
// and the body runs regardless.
#define ORVEXA_WIN_NEVER_FAILS(result, name, parameters, arguments, idle)                          \
    result WINAPI name parameters {                                                                \
        ORVEXA_WIN_OPENING(name, arguments);                                                       \
        FakeCallFails(#name); /* counted only: nothing can fail */                                 \
        return fake::name arguments;                                                               \
    }
#include "compat/win_calls.h"
#undef ORVEXA_WIN_OPENING

} // extern "C"
