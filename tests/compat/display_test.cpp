// compat on a real X display of its own (a private Xvfb): windows and their
// messages, GL contexts and what a swap puts on the screen, keys as virtual
// keys, display modes and glyph lists.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "compat/sdl/glyph_runs.h"
#include "compat/windows.h"
#include "tests/compat/gl_driver.h"
#include "tests/support/xvfb/xvfb.h"

namespace {

using e2e::Screen;
using e2e::StartScreen;
using e2e::StopScreen;

// The display -----------------------------------------------------------------

Screen screen;
// A copy of screen.x rather than a second connection. StartXvfb sets it and StopXvfb clears it, so
// it is usable just between the two.
Display* x11 = nullptr; // the test's own connection, for XTest and for reading the screen

// Runs at process exit, since StartXvfb hands it to atexit. x11 is dropped together with the
// screen it was copied from, so no stale pointer is left behind.
void StopXvfb() {
    StopScreen(screen);
    x11 = nullptr;
}

// StartScreen answers with a string, and an empty one means success. On failure nothing is
// exported or registered, and the false ends up in displayReady, which makes the tests skip
// instead of fail.
bool StartXvfb() {
    if (!StartScreen(screen, 1024, 768).empty()) {
        return false;
    }
    x11 = screen.x;
    // compat and SDL find their X server through this variable, so it has to be set before the
    // first call that opens a display. Screen number 99, for example, gives ":99".
    setenv("DISPLAY", (":" + std::to_string(screen.number)).c_str(), 1);
    // Registered before compat registers SDL_Quit, so it runs after it.
    atexit(StopXvfb);
    return true;
}

// Written once by the environment before the first test and read by CompatWindow::SetUp.
bool displayReady = false;

class PrivateDisplay : public ::testing::Environment {
  public:
    // With WAYLAND_DISPLAY or SDL_VIDEODRIVER inherited from the shell, SDL could pick another
    // video driver and open its windows somewhere other than the private X server, where XTest
    // keys and ScreenPixel would miss them.
    void SetUp() override {
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        displayReady = StartXvfb();
    }
    void TearDown() override { gldriver::KeepGlDriverLoaded(); }
};
// Registered during static initialisation, before the tests are run. GoogleTest takes ownership of
// the environment, so nothing here deletes it; the pointer exists to give the registering call a
// place at namespace scope.
const auto* const privateDisplay = ::testing::AddGlobalTestEnvironment(new PrivateDisplay);

// Reads the root window, so it returns what is visible at that spot whichever window painted it.
// The point must lie inside the 1024 x 768 screen, y counting down from the top. The mask keeps
// the 24 colour bits, so pure red reads as 0xFF0000.
unsigned long ScreenPixel(int x, int y) {
    XImage* image = XGetImage(x11, DefaultRootWindow(x11), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// XTest presses a physical key: the keysym is only used to look up its keycode, and no modifier is
// added. XSync makes the server handle the request before this returns, but the event still has to
// travel to SDL's own connection, so callers wait or poll for its effect. A press needs a matching
// release, or the key stays down for later tests.
void Key(KeySym key, bool down) {
    XTestFakeKeyEvent(x11, XKeysymToKeycode(x11, key), down ? True : False, CurrentTime);
    XSync(x11, False);
}

// What the window procedure was sent --------------------------------------------

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Global because a window procedure is a plain function with nowhere to keep a fixture pointer. It
// grows whenever a message reaches Record and is cleared wherever a test wants to see just what
// follows.
std::vector<Seen> seen;

// Notes the message before handing it to the defaults. Messages that DefWindowProcA sends in turn
// are therefore recorded after the one that caused them, and the tests that compare positions,
// such as WM_SYSCOMMAND before WM_CLOSE, rely on this.
LRESULT CALLBACK Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back(Seen{message, wParam, lParam});
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// Returns the first match at or after `from`, or null. The pointer goes into `seen`, so it is good
// only until the vector is cleared or another message is recorded; tests look again after each
// such step.
const Seen* Find(UINT message, size_t from = 0) {
    for (size_t i = from; i < seen.size(); ++i) {
        if (seen[i].message == message) {
            return &seen[i];
        }
    }
    return nullptr;
}

// The position in `seen` of the first such message. An absent one gives -1, which compares lower
// than any real position.
long IndexOf(UINT message) {
    const Seen* found = Find(message);
    return found == nullptr ? -1 : static_cast<long>(found - seen.data());
}

// Flag bits in the lParam of a key message. The shift is done on an LPARAM instead of an int to
// match the value it is tested against. A key release has both WasDown and Released set,
// 0xC0000000 in the low 32 bits.
constexpr LPARAM AltDown = LPARAM{1} << 29;
constexpr LPARAM WasDown = LPARAM{1} << 30;
constexpr LPARAM Released = LPARAM{1} << 31;

// Registers a window class whose procedure is Record, then leaves it to the test how far to go:
// Create makes a hidden window and Open goes on to a current GL context and a visible, focused
// window. TearDown undoes whatever the three handles say exists, so a test that destroys the
// window itself sets hWnd to NULL.
class CompatWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!displayReady) {
            GTEST_SKIP() << "no Xvfb to test on";
        }
        WNDCLASSA windowClass = {};
        // CS_OWNDC matters to the tests: it is why repeated GetDC calls on the window must give
        // the same DC.
        windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
        windowClass.lpfnWndProc = Record;
        windowClass.hInstance = GetModuleHandleA(NULL);
        windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
        windowClass.lpszClassName = "CompatTest";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        // Destroying the previous test's window also went through Record, so its messages are
        // dropped before this test starts.
        seen.clear();
    }

    // Runs after a skipped SetUp too, when the handles are still NULL. The order matters: the
    // context is released before it is deleted, both go before the window they draw to, and the
    // window goes before its class, because a class that still has a window cannot be
    // unregistered.
    void TearDown() override {
        if (rc != NULL) {
            wglMakeCurrent(NULL, NULL);
            wglDeleteContext(rc);
        }
        if (hWnd != NULL) {
            DestroyWindow(hWnd);
        }
        UnregisterClassA("CompatTest", GetModuleHandleA(NULL));
        // A null mode asks for the default one again. It undoes the CDS_FULLSCREEN switches made
        // by the display mode tests and does no harm where nothing was switched.
        ChangeDisplaySettingsA(NULL, 0);
        MSG msg;
        // Empties the queue shared by the tests in this process, so that an untaken key or quit
        // message does not turn up in the next one.
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        }
    }

    // Width and height are those of the client area. AdjustWindowRectEx grows the rectangle by
    // whatever frame the style has, moving its left and top edges too, so the outer size is taken
    // as right - left and bottom - top. The window is created hidden, because the style lacks
    // WS_VISIBLE.
    void Create(DWORD style = WS_OVERLAPPEDWINDOW, int width = 600, int height = 400) {
        RECT rect = {0, 0, width, height};
        AdjustWindowRectEx(&rect, style, FALSE, WS_EX_APPWINDOW);
        hWnd =
            CreateWindowExA(WS_EX_APPWINDOW, "CompatTest", "Compat test",
                            style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, rect.right - rect.left,
                            rect.bottom - rect.top, NULL, NULL, GetModuleHandleA(NULL), NULL);
        ASSERT_NE(hWnd, nullptr);
    }

    // A request and not an exact format: ChoosePixelFormat looks for the closest match and answers
    // with an index counted from 1, with 0 for failure. Callers therefore check that the index is
    // above 0.
    static PIXELFORMATDESCRIPTOR Request() {
        PIXELFORMATDESCRIPTOR format = {};
        format.nSize = sizeof format;
        format.nVersion = 1;
        format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        format.iPixelType = PFD_TYPE_RGBA;
        format.cColorBits = 16;
        format.cDepthBits = 16;
        return format;
    }

    // The program's order: window, DC, pixel format, context, current, shown.
    void Open(DWORD style = WS_OVERLAPPEDWINDOW, int width = 600, int height = 400) {
        Create(style, width, height);
        hDC = GetDC(hWnd);
        ASSERT_NE(hDC, nullptr);
        const PIXELFORMATDESCRIPTOR format = Request();
        const int index = ChoosePixelFormat(hDC, &format);
        ASSERT_GT(index, 0);
        ASSERT_TRUE(SetPixelFormat(hDC, index, &format));
        // Must follow SetPixelFormat: without a format on the DC no context is created, as
        // APixelFormatIsSetOnce checks.
        rc = wglCreateContext(hDC);
        ASSERT_NE(rc, nullptr);
        ASSERT_TRUE(wglMakeCurrent(hDC, rc));
        ShowWindow(hWnd, SW_SHOW);
        SetForegroundWindow(hWnd);
        SetFocus(hWnd);
        // Drops the messages of creating, showing and focusing, so a test that calls Open finds in
        // `seen` just what its own steps cause.
        seen.clear();
    }

    // Reaches the SDL window behind hWnd by way of the current GL context. It therefore works only
    // while a context is current, which also holds for PushWindowEvent and PushKey; tests call
    // Open first.
    uint32_t SdlWindowId() const { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

    // Queues the event as if SDL had reported it, without changing the real window. compat meets
    // it at the next PeekMessageA. For SDL_WINDOWEVENT_SIZE_CHANGED data1 and data2 are the width
    // and height.
    void PushWindowEvent(Uint8 what, int data1 = 0, int data2 = 0) const {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SdlWindowId();
        event.window.event = what;
        event.window.data1 = data1;
        event.window.data2 = data2;
        SDL_PushEvent(&event);
    }

    // Puts a key event straight into SDL's queue, so it is there at once and no waiting is needed,
    // unlike with Key. SDL's own keyboard state does not change, so a held Alt or Ctrl has to be
    // given in `modifiers`.
    void PushKey(bool down, SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers,
                 Uint8 repeat = 0) const {
        SDL_Event event = {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SdlWindowId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = keycode;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }

    // Takes messages the way the program's loop does until one of `message`
    // arrives; X events take a moment, so it waits a little between tries.
    bool Await(UINT message, MSG* taken) {
        // At least one millisecond passes per try, so it gives up after two seconds or a little
        // more. Messages ahead of the wanted one are translated and dispatched and so reach
        // Record; the wanted one is taken off the queue and returned in *taken without being
        // dispatched.
        for (int attempt = 0; attempt < 2000; ++attempt) {
            while (PeekMessageA(taken, NULL, 0, 0, PM_REMOVE)) {
                if (taken->message == message) {
                    return true;
                }
                TranslateMessage(taken);
                DispatchMessageA(taken);
            }
            SDL_Delay(1);
        }
        return false;
    }

    // NULL means not made, or already disposed of by the test. TearDown goes by hWnd and rc to
    // decide what is left to release.
    HWND hWnd = NULL;
    HDC hDC = NULL;
    HGLRC rc = NULL;
};

// Windows and their messages -----------------------------------------------------

TEST_F(CompatWindow, CreatingAndShowingSendWhatWindowsSends) {
    Create();
    // At least two, so that the indexing below stays in range; messages after these two are
    // allowed.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(Find(WM_SIZE), nullptr); // hidden: it learns its size when shown

    seen.clear();
    // ShowWindow returns whether the window was visible before, not whether it succeeded, hence
    // false here and true for the second call.
    EXPECT_FALSE(ShowWindow(hWnd, SW_SHOW));
    const Seen* activate = Find(WM_ACTIVATE);
    const Seen* size = Find(WM_SIZE);
    ASSERT_NE(activate, nullptr);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(LOWORD(activate->wParam), WA_ACTIVE);
    EXPECT_EQ(HIWORD(activate->wParam), 0);
    EXPECT_EQ(size->wParam, static_cast<WPARAM>(SIZE_RESTORED));
    // The client size as asked of Create, without the frame: width in the low word and height in
    // the high one, so 600 x 400 is 0x01900258.
    EXPECT_EQ(size->lParam, MAKELPARAM(600, 400));
    EXPECT_LT(IndexOf(WM_SHOWWINDOW), IndexOf(WM_ACTIVATE));
    EXPECT_LT(IndexOf(WM_ACTIVATE), IndexOf(WM_SIZE));
    EXPECT_NE(Find(WM_SETFOCUS), nullptr); // the default for an activated window

    seen.clear();
    EXPECT_TRUE(ShowWindow(hWnd, SW_SHOW)); // it was visible
    EXPECT_EQ(Find(WM_SIZE), nullptr);

    seen.clear();
    EXPECT_TRUE(DestroyWindow(hWnd));
    EXPECT_NE(Find(WM_DESTROY), nullptr);
    // From here the handle names a window that is gone. Each call given it has to fail by its
    // return value, and a second DestroyWindow must not send the messages again.
    EXPECT_FALSE(DestroyWindow(hWnd));
    EXPECT_EQ(GetDC(hWnd), nullptr);
    EXPECT_FALSE(ShowWindow(hWnd, SW_SHOW));
    // Already destroyed, so TearDown must leave it alone.
    hWnd = NULL;
}

TEST_F(CompatWindow, AClassWithWindowsStays) {
    // A window of the class is alive, so unregistering has to be refused; once it is destroyed the
    // same call succeeds. The last check shows the class name really is gone, since no window can
    // be made from it.
    Create();
    EXPECT_FALSE(UnregisterClassA("CompatTest", GetModuleHandleA(NULL)));
    EXPECT_TRUE(DestroyWindow(hWnd));
    hWnd = NULL;
    EXPECT_TRUE(UnregisterClassA("CompatTest", GetModuleHandleA(NULL)));
    EXPECT_EQ(CreateWindowExA(0, "CompatTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, NULL, NULL,
                              GetModuleHandleA(NULL), NULL),
              nullptr);
}

// The frame a swap presents covers exactly the requested client area at the
// screen's origin.
TEST_F(CompatWindow, ASwapShowsTheClientAreaAtTheOrigin) {
    Open();
    // GL sets the viewport to the size of the drawable when a context is first made current, so
    // this shows that the GL surface has the client size and does not include the frame.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 600);
    EXPECT_EQ(viewport[3], 400);

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(SwapBuffers(hDC));
    glFinish();
    // The swapped frame reaches the X screen some time after SwapBuffers returns, so the corner is
    // polled for at least a second before it is judged.
    for (int attempt = 0; attempt < 500 && ScreenPixel(0, 0) != 0xFF0000; ++attempt) {
        SDL_Delay(2);
    }
    EXPECT_EQ(ScreenPixel(0, 0), 0xFF0000u);
    // The client area covers columns 0 to 599 and rows 0 to 399, so this is its last pixel. Column
    // 600 and row 400 are the first ones outside and must not be red; together the four points fix
    // both position and size.
    EXPECT_EQ(ScreenPixel(599, 399), 0xFF0000u);
    EXPECT_NE(ScreenPixel(600, 200), 0xFF0000u);
    EXPECT_NE(ScreenPixel(300, 400), 0xFF0000u);
}

TEST_F(CompatWindow, APixelFormatIsSetOnce) {
    // Uses Create and not Open, because Open would already have set the pixel format that the
    // first checks need to be missing.
    Create();
    hDC = GetDC(hWnd);
    const PIXELFORMATDESCRIPTOR format = Request();
    const int index = ChoosePixelFormat(hDC, &format);
    ASSERT_GT(index, 0);
    EXPECT_EQ(wglCreateContext(hDC), nullptr); // no pixel format yet
    EXPECT_FALSE(SwapBuffers(hDC));
    EXPECT_TRUE(SetPixelFormat(hDC, index, &format));
    // Setting the same index again is accepted, while a different index on the same DC is refused.
    EXPECT_TRUE(SetPixelFormat(hDC, index, &format));
    EXPECT_FALSE(SetPixelFormat(hDC, index + 1, &format));
    EXPECT_EQ(GetDC(hWnd), hDC); // CS_OWNDC: one DC for the window's life
    // Releasing a DC the window owns reports success but gives nothing up: the next GetDC returns
    // the same handle.
    EXPECT_EQ(ReleaseDC(hWnd, hDC), 1);
    EXPECT_EQ(GetDC(hWnd), hDC);
}

TEST_F(CompatWindow, OnlyMakingAContextCurrentChangesWhatIsCurrent) {
    Create();
    hDC = GetDC(hWnd);
    const PIXELFORMATDESCRIPTOR format = Request();
    ASSERT_TRUE(SetPixelFormat(hDC, ChoosePixelFormat(hDC, &format), &format));
    rc = wglCreateContext(hDC);
    ASSERT_NE(rc, nullptr);
    // SDL_GL_CreateContext makes a new context current by itself, whereas wglCreateContext must
    // not. This check and the one after creating `second` show that what was current before is
    // current again.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    ASSERT_TRUE(wglMakeCurrent(hDC, rc));
    const SDL_GLContext made = SDL_GL_GetCurrentContext();
    EXPECT_NE(made, nullptr);

    const HGLRC second = wglCreateContext(hDC);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), made);
    EXPECT_TRUE(wglDeleteContext(second));
    // A deleted context's handle must be refused from then on, both for deleting it again and for
    // making it current.
    EXPECT_FALSE(wglDeleteContext(second));
    EXPECT_FALSE(wglMakeCurrent(hDC, second));

    // Makes the first context current again after the refused call, so the release that follows
    // has something to release.
    ASSERT_TRUE(wglMakeCurrent(hDC, rc));
    EXPECT_TRUE(wglMakeCurrent(NULL, NULL));
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
}

// Keys -----------------------------------------------------------------------------

struct KeyCase {
    KeySym key;
    UINT virtualKey;
    bool numLock = false; // typed with Num Lock on
};
// GoogleTest finds this by argument type and uses it to describe the case in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << XKeysymToString(key.key) << (key.numLock ? " (Num Lock on)" : "") << " -> VK "
         << key.virtualKey;
}
class KeysFromTheKeyboard : public CompatWindow, public ::testing::WithParamInterface<KeyCase> {
  protected:
    // Num Lock is a key of its own: pressed once it is on, again off.
    void ToggleNumLock() {
        // SDL takes the lock state from the server when the window gets the
        // focus: let that come first, or it counts the press twice.
        MSG msg = {};
        // A fixed wait of at least 200 milliseconds. There is no single message to wait for here,
        // so messages are dispatched as they come until the focus change has had time to arrive.
        for (int pass = 0; pass < 200; ++pass) {
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                DispatchMessageA(&msg);
            }
            SDL_Delay(1);
        }
        Key(XK_Num_Lock, true);
        Key(XK_Num_Lock, false);
        // Waits for the release, so that both Num Lock messages are gone from the queue. Otherwise
        // the caller's Await for WM_KEYDOWN could return VK_NUMLOCK in place of the key under
        // test.
        ASSERT_TRUE(Await(WM_KEYUP, &msg));
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_NUMLOCK));
    }
};

TEST_P(KeysFromTheKeyboard, ArriveAsVirtualKeys) {
    Open();
    const KeyCase& key = GetParam();
    if (key.numLock) {
        // A failed ASSERT inside a helper ends just the helper. This wrapper ends the test as
        // well, before any key is typed with the lock in an unknown state.
        ASSERT_NO_FATAL_FAILURE(ToggleNumLock());
    }
    Key(key.key, true);
    MSG down = {};
    // The outcome is kept and asserted further down. An ASSERT here would return with the key
    // still held, and perhaps Num Lock still on, in the X server that the following tests share.
    const bool gotDown = Await(WM_KEYDOWN, &down);
    Key(key.key, false);
    MSG up = {};
    const bool gotUp = Await(WM_KEYUP, &up);
    if (key.numLock)
        ToggleNumLock(); // the display is shared by the tests that follow
    ASSERT_TRUE(gotDown);
    ASSERT_TRUE(gotUp);
    EXPECT_EQ(down.hwnd, hWnd);
    EXPECT_EQ(down.wParam, key.virtualKey);
    EXPECT_EQ(down.lParam & 0xFFFF, 1); // repeat count
    // A first press has neither flag set; the release has both, because the key was down until
    // that moment.
    EXPECT_EQ(down.lParam & (WasDown | Released), 0);
    EXPECT_EQ(up.wParam, key.virtualKey);
    // Both bits are compared together, so a release that carried just one of them would fail.
    EXPECT_EQ(up.lParam & (WasDown | Released), WasDown | Released);
}

// The keypad as Windows maps it: with Num Lock off its digits are the moving
// keys printed beneath them (KP_End is End), with it on they are the digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysFromTheKeyboard,
    ::testing::Values(
        KeyCase{XK_Return, VK_RETURN}, KeyCase{XK_Escape, VK_ESCAPE}, KeyCase{XK_Up, VK_UP},
        KeyCase{XK_Down, VK_DOWN}, KeyCase{XK_Left, VK_LEFT}, KeyCase{XK_Right, VK_RIGHT},
        KeyCase{XK_End, VK_END}, KeyCase{XK_Next, VK_NEXT}, KeyCase{XK_Prior, VK_PRIOR},
        KeyCase{XK_Home, VK_HOME}, KeyCase{XK_Insert, VK_INSERT}, KeyCase{XK_Delete, VK_DELETE},
        KeyCase{XK_F1, VK_F1}, KeyCase{XK_F12, VK_F12}, KeyCase{XK_Tab, VK_TAB},
        KeyCase{XK_space, VK_SPACE}, KeyCase{XK_BackSpace, VK_BACK}, KeyCase{XK_a, 'A'},
        KeyCase{XK_z, 'Z'}, KeyCase{XK_0, '0'}, KeyCase{XK_7, '7'}, KeyCase{XK_semicolon, VK_OEM_1},
        KeyCase{XK_comma, VK_OEM_COMMA}, KeyCase{XK_slash, VK_OEM_2}, KeyCase{XK_KP_Add, VK_ADD},
        KeyCase{XK_KP_Multiply, VK_MULTIPLY}, KeyCase{XK_KP_Enter, VK_RETURN},
        KeyCase{XK_KP_End, VK_END}, KeyCase{XK_KP_Down, VK_DOWN}, KeyCase{XK_KP_Next, VK_NEXT},
        KeyCase{XK_KP_Left, VK_LEFT}, KeyCase{XK_KP_Right, VK_RIGHT}, KeyCase{XK_KP_Up, VK_UP},
        KeyCase{XK_KP_1, VK_NUMPAD1, true}, KeyCase{XK_KP_2, VK_NUMPAD2, true},
        KeyCase{XK_KP_3, VK_NUMPAD3, true}, KeyCase{XK_KP_4, VK_NUMPAD4, true},
        KeyCase{XK_KP_6, VK_NUMPAD6, true}, KeyCase{XK_KP_8, VK_NUMPAD8, true},
        KeyCase{XK_Shift_L, VK_SHIFT}, KeyCase{XK_Control_L, VK_CONTROL},
        KeyCase{XK_Control_R, VK_CONTROL}));

// Either Ctrl key holds Ctrl, and says which it is.
struct CtrlCase {
    KeySym key;
    int side;  // VK_LCONTROL or VK_RCONTROL
    int other; // the one not held
};
class CtrlKeys : public CompatWindow, public ::testing::WithParamInterface<CtrlCase> {};

// Takes no messages between pressing the key and asking for its state, so GetKeyState itself has
// to notice the change. The checks while the key is held are EXPECTs, which do not return, so the
// release is always reached.
TEST_P(CtrlKeys, AreReadLive) {
    Open();
    Key(GetParam().key, true);
    SHORT state = 0;
    // `state` starts at 0, so the loop runs at least once. A held key sets bit 15, which makes the
    // SHORT negative, and that ends the loop; otherwise it gives up after about two seconds.
    for (int attempt = 0; attempt < 2000 && state >= 0; ++attempt) {
        state = GetKeyState(VK_CONTROL);
        SDL_Delay(1);
    }
    EXPECT_LT(state, 0); // the high-order bit
    EXPECT_LT(GetKeyState(GetParam().side), 0);
    // The side not pressed must stay up: mapping either Ctrl key to both sides would pass the two
    // checks above and fail here.
    EXPECT_GE(GetKeyState(GetParam().other), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    Key(GetParam().key, false);
    // The release is also seen by polling, starting from the value read while the key was down.
    for (int attempt = 0; attempt < 2000 && state < 0; ++attempt) {
        state = GetKeyState(VK_CONTROL);
        SDL_Delay(1);
    }
    EXPECT_GE(state, 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, CtrlKeys,
                         ::testing::Values(CtrlCase{XK_Control_L, VK_LCONTROL, VK_RCONTROL},
                                           CtrlCase{XK_Control_R, VK_RCONTROL, VK_LCONTROL}),
                         [](const ::testing::TestParamInfo<CtrlCase>& param) {
                             // GoogleTest appends this to the test name, so it must be unique
                             // among the cases and made of letters, digits or underscores.
                             return std::string(param.param.key == XK_Control_L ? "Left" : "Right");
                         });

// Four pushed events must give exactly four messages: neither dropped nor merged into one message
// with a higher repeat count.
TEST_F(CompatWindow, EachAutoRepeatIsAKeyDownMarkedAsAlreadyDown) {
    Open();
    PushKey(true, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE);
    PushKey(true, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 1);
    PushKey(true, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 1);
    PushKey(false, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE);
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        taken.push_back(msg);
    }
    ASSERT_EQ(taken.size(), 4u);
    // The first press has no flags, the two repeats say the key was already down, and the release
    // adds Released. Index 3 is therefore the one WM_KEYUP in the loop below.
    const LPARAM expected[] = {0, WasDown, WasDown, WasDown | Released};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(taken[i].message, static_cast<UINT>(i < 3 ? WM_KEYDOWN : WM_KEYUP));
        EXPECT_EQ(taken[i].wParam, static_cast<WPARAM>(VK_UP));
        EXPECT_EQ(taken[i].lParam & (WasDown | Released), expected[i]);
    }
}

TEST_F(CompatWindow, TranslateMessagePostsTheCharacterNext) {
    Open();
    // Both presses are queued before the first is translated. The WM_CHAR made from A has to come
    // out ahead of B, which has been waiting longer; simply adding it at the end of the queue
    // would fail.
    PushKey(true, SDL_SCANCODE_A, SDLK_a, KMOD_NONE);
    PushKey(true, SDL_SCANCODE_B, SDLK_b, KMOD_NONE);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_TRUE(TranslateMessage(&msg));
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
    // The character, lower case because no Shift is held (97). The key messages carry virtual keys
    // instead, which are the capital letters: B arrives as 66.
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('a'));
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('B'));
}

TEST_F(CompatWindow, AltF4ClosesTheWindowThroughTheDefaults) {
    Open();
    PushKey(true, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_F4));
    EXPECT_NE(msg.lParam & AltDown, 0);
    // One dispatch runs the whole chain: the default handling of the key sends WM_SYSCOMMAND with
    // SC_CLOSE, that one's leads to WM_CLOSE, and that one's destroys the window. Record sees each
    // step because the defaults send their messages back through the window procedure.
    DispatchMessageA(&msg);
    const Seen* command = Find(WM_SYSCOMMAND);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_LT(IndexOf(WM_SYSCOMMAND), IndexOf(WM_CLOSE));
    EXPECT_LT(IndexOf(WM_CLOSE), IndexOf(WM_DESTROY));
    EXPECT_FALSE(DestroyWindow(hWnd)); // already gone
    hWnd = NULL;
}

struct SystemKeyCase {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    Uint16 modifiers;
    UINT message;
};
void PrintTo(const SystemKeyCase& key, std::ostream* out) {
    *out << SDL_GetScancodeName(key.scancode) << " mod " << key.modifiers << " -> message "
         << key.message;
}
class SystemKeys : public CompatWindow, public ::testing::WithParamInterface<SystemKeyCase> {};

TEST_P(SystemKeys, FollowAltAndF10) {
    Open();
    // Alt alone makes a system key, of X as well as of the Alt key itself, and so does F10 with no
    // modifier. With Ctrl held too, as in the Alt + Ctrl + X case, the message is an ordinary
    // WM_KEYDOWN.
    PushKey(true, GetParam().scancode, GetParam().keycode, GetParam().modifiers);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SystemKeys,
    ::testing::Values(SystemKeyCase{SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, WM_SYSKEYDOWN},
                      SystemKeyCase{SDL_SCANCODE_X, SDLK_x, KMOD_LALT, WM_SYSKEYDOWN},
                      SystemKeyCase{SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN},
                      SystemKeyCase{SDL_SCANCODE_X, SDLK_x, KMOD_LALT | KMOD_LCTRL, WM_KEYDOWN},
                      SystemKeyCase{SDL_SCANCODE_X, SDLK_x, KMOD_LCTRL, WM_KEYDOWN}));

// Window state --------------------------------------------------------------------

TEST_F(CompatWindow, MinimisingAndRestoringReportTheState) {
    Open();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    MSG msg;
    // Window events are turned into messages sent straight to the procedure, so the results are
    // looked up in `seen`. What PeekMessageA itself returns does not matter here.
    PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE);
    const Seen* activate = Find(WM_ACTIVATE);
    ASSERT_NE(activate, nullptr);
    EXPECT_EQ(LOWORD(activate->wParam), WA_INACTIVE);
    // The high word of WM_ACTIVATE's wParam says whether the window is minimised: 1 here and 0
    // after restoring.
    EXPECT_EQ(HIWORD(activate->wParam), 1);
    ASSERT_NE(Find(WM_SIZE), nullptr);
    EXPECT_EQ(Find(WM_SIZE)->wParam, static_cast<WPARAM>(SIZE_MINIMIZED));

    seen.clear();
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE);
    activate = Find(WM_ACTIVATE);
    ASSERT_NE(activate, nullptr);
    EXPECT_EQ(LOWORD(activate->wParam), WA_ACTIVE);
    EXPECT_EQ(HIWORD(activate->wParam), 0);
    ASSERT_NE(Find(WM_SIZE), nullptr);
    EXPECT_EQ(Find(WM_SIZE)->wParam, static_cast<WPARAM>(SIZE_RESTORED));
    // The pushed event carries no size, so the 600 x 400 has to come from the window itself.
    EXPECT_EQ(Find(WM_SIZE)->lParam, MAKELPARAM(600, 400));
}

TEST_F(CompatWindow, TheMinimiseCommandMinimises) {
    Open();
    MSG command = {};
    // Built by hand and dispatched without going through the queue, as if the user had chosen the
    // command from the window's menu. Record passes it to the defaults, which do the minimising.
    command.hwnd = hWnd;
    command.message = WM_SYSCOMMAND;
    command.wParam = SC_MINIMIZE;
    DispatchMessageA(&command);
    const Seen* activate = Find(WM_ACTIVATE);
    ASSERT_NE(activate, nullptr);
    EXPECT_EQ(HIWORD(activate->wParam), 1);
    seen.clear();
    command.wParam = SC_RESTORE;
    DispatchMessageA(&command);
    activate = Find(WM_ACTIVATE);
    ASSERT_NE(activate, nullptr);
    EXPECT_EQ(HIWORD(activate->wParam), 0);
}

TEST_F(CompatWindow, ANewSizeIsReported) {
    Open();
    // The real window keeps its 600 x 400. The expected 500 x 300 can therefore come only from the
    // event's data.
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 300);
    MSG msg;
    PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE);
    ASSERT_NE(Find(WM_SIZE), nullptr);
    EXPECT_EQ(Find(WM_SIZE)->lParam, MAKELPARAM(500, 300));
}

TEST_F(CompatWindow, TheCloseBoxArrivesAsClose) {
    Open();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    MSG msg;
    // Closing arrives as a queued WM_SYSCOMMAND and does nothing until dispatched, so a program
    // gets the chance to handle it. Dispatching it leads through WM_CLOSE to WM_DESTROY, which is
    // why hWnd is cleared at the end.
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSCOMMAND));
    DispatchMessageA(&msg);
    EXPECT_NE(Find(WM_CLOSE), nullptr);
    EXPECT_NE(Find(WM_DESTROY), nullptr);
    hWnd = NULL;
}

TEST_F(CompatWindow, QueuedMessagesComeBeforeTheQuit) {
    Open();
    PushKey(true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE);
    PostQuitMessage(5);
    MSG msg;
    // PM_NOREMOVE leaves the key in the queue, so the next call has to return the same WM_KEYDOWN
    // again. The quit is handed out after it, with the exit code 5 in wParam.
    ASSERT_TRUE(PeekMessageA(&msg, hWnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(CompatWindow, TheCursorFollowsItsCounter) {
    Open();
    // The counter starts at 0 and the cursor shows while it is not negative: hiding gives -1,
    // showing gives 0 again. SDL is asked each time to see that the real cursor follows. The pair
    // also leaves the counter as it was for later tests.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// Display modes ---------------------------------------------------------------------

struct ModeCase {
    DWORD width;
    DWORD height;
    DWORD bits;
    WORD size;
    DWORD flags;
    LONG result;
};
void PrintTo(const ModeCase& mode, std::ostream* out) {
    *out << mode.width << "x" << mode.height << "x" << mode.bits << " size " << mode.size
         << " flags " << mode.flags << " -> " << mode.result;
}
class DisplayModes : public CompatWindow, public ::testing::WithParamInterface<ModeCase> {};

// Fills in the fields named by dmFields and compares the exact result code. A case that does
// switch the mode is undone by TearDown.
TEST_P(DisplayModes, OnlyWhatTheDisplayOffers) {
    DEVMODEA mode = {};
    // The size is part of what is tested: in the table 124, 148 and 156 are accepted, while 100
    // and 200 are turned down with DISP_CHANGE_BADMODE although the mode itself is available.
    mode.dmSize = GetParam().size;
    mode.dmPelsWidth = GetParam().width;
    mode.dmPelsHeight = GetParam().height;
    mode.dmBitsPerPel = GetParam().bits;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, GetParam().flags), GetParam().result);
}

// The private display is 1024 x 768 at depth 24 and offers nothing else.
INSTANTIATE_TEST_SUITE_P(
    Modes, DisplayModes,
    ::testing::Values(ModeCase{1024, 768, 16, 148, CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL},
                      ModeCase{1024, 768, 32, 148, CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL},
                      ModeCase{1024, 768, 16, 156, CDS_TEST, DISP_CHANGE_SUCCESSFUL},
                      ModeCase{1024, 768, 16, 124, CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL},
                      ModeCase{640, 480, 16, 148, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
                      ModeCase{1024, 768, 64, 148, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
                      ModeCase{1024, 768, 16, 100, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
                      ModeCase{1024, 768, 16, 200, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
                      ModeCase{1024, 768, 16, 148, 0x80, DISP_CHANGE_BADFLAGS}));

TEST_F(CompatWindow, APopUpOverASwitchedModeCoversTheScreen) {
    DEVMODEA mode = {};
    mode.dmSize = 148;
    mode.dmPelsWidth = 1024;
    mode.dmPelsHeight = 768;
    mode.dmBitsPerPel = 16;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    // The switch comes before the window exists. The pop-up that is shown while it is in force is
    // expected to fill the screen, although it is created with 640 x 480.
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    Create(WS_POPUP, 640, 480);
    hDC = GetDC(hWnd);
    const PIXELFORMATDESCRIPTOR format = Request();
    ASSERT_TRUE(SetPixelFormat(hDC, ChoosePixelFormat(hDC, &format), &format));
    rc = wglCreateContext(hDC);
    ASSERT_TRUE(wglMakeCurrent(hDC, rc));
    // The steps of Open are written out so that `seen` can be cleared before ShowWindow; Open
    // clears it afterwards and would lose the WM_SIZE checked here.
    seen.clear();
    ShowWindow(hWnd, SW_SHOW);
    ASSERT_NE(Find(WM_SIZE), nullptr);
    EXPECT_EQ(Find(WM_SIZE)->lParam, MAKELPARAM(1024, 768));
    EXPECT_NE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN, 0u);

    // Going back to the default mode must also take the window out of fullscreen while it is still
    // open, not just when it is destroyed.
    EXPECT_EQ(ChangeDisplaySettingsA(NULL, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(CompatWindow, AnOrdinaryPopUpIsJustAWindow) {
    // The counterpart of the test above: the same style and size without a mode switch keeps 640 x
    // 480, so the style alone does not make a window fill the screen.
    Create(WS_POPUP, 640, 480);
    seen.clear();
    ShowWindow(hWnd, SW_SHOW);
    ASSERT_NE(Find(WM_SIZE), nullptr);
    EXPECT_EQ(Find(WM_SIZE)->lParam, MAKELPARAM(640, 480));
}

// Fonts and glyph lists -------------------------------------------------------------

HFONT Font(int height) {
    // A negative height is the size of the em and a positive one that of the whole character cell,
    // so the same number gives smaller letters when positive. The caller deletes the font.
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH,
                       "Times New Roman");
}

struct Ink {
    // The smallest box around the lit pixels, in GL's coordinates, where y grows upwards and so
    // top is the larger row. The starting values lie outside any picture, so the first lit pixel
    // replaces all four. Rows 200 to 211 give a Height of 12. With nothing lit, right stays -1 and
    // the sizes mean nothing.
    int left = 1 << 30;
    int right = -1;
    int bottom = 1 << 30;
    int top = -1;
    int count = 0; // lit pixels
    int Height() const { return top - bottom + 1; }
    int Width() const { return right - left + 1; }
};

class GlyphLists : public CompatWindow {
  protected:
    void SetUp() override {
        CompatWindow::SetUp();
        // GTEST_SKIP in the base class returns just from the base's SetUp. Without this check Open
        // would go on to create a window with no display.
        if (IsSkipped()) {
            return;
        }
        Open();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel of the 600 x 400 client area, with the origin at the bottom left,
        // so raster positions given in the tests can be compared directly with pixel columns and
        // rows.
        glOrtho(0, 600, 0, 400, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Draws `text` from the lists at (x, y) in white; returns the raster x after.
    float Draw(GLuint base, const char* text, int x, int y) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glRasterPos2i(x, y);
        // The lists start at the space, character 32, so taking 32 off lets the bytes of the text
        // serve as list numbers: "H" is 72 and calls base + 40. The arithmetic is unsigned, so a
        // base below 32 wraps round and comes back when the character is added.
        glListBase(base - 32);
        glCallLists(static_cast<GLsizei>(strlen(text)), GL_UNSIGNED_BYTE, text);
        GLfloat raster[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
        return raster[0];
    }

    // Reads the back buffer, where the text was just drawn, so no swap is needed. Looks at the red
    // byte alone, which is enough for white text on black.
    static Ink InkOnScreen() {
        std::vector<GLubyte> pixels(600 * 400 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 600, 400, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        Ink ink;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 600; ++x) {
                if (pixels[(y * 600 + x) * 4] > 128) {
                    ++ink.count;
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::min(ink.bottom, y);
                    ink.top = std::max(ink.top, y);
                }
            }
        }
        return ink;
    }

    // Makes 96 lists, one for each character from 32 to 127, and returns the first. The lists hold
    // the glyphs themselves, so the font can go right away; it is deselected first because a font
    // still selected outlives DeleteObject.
    GLuint Build(int height) {
        const HFONT font = Font(height);
        const HGDIOBJ previous = SelectObject(hDC, font);
        EXPECT_NE(previous, nullptr);
        const GLuint base = glGenLists(96);
        EXPECT_TRUE(wglUseFontBitmapsA(hDC, 32, 96, base));
        EXPECT_EQ(SelectObject(hDC, previous), font);
        EXPECT_TRUE(DeleteObject(font));
        return base;
    }
};

TEST_F(GlyphLists, AGlyphSitsOnTheBaselineAndMovesTheRasterOn) {
    const GLuint base = Build(-18);
    const float after = Draw(base, "H", 100, 200);
    const Ink ink = InkOnScreen();
    // An 18-pixel serif face: capitals about two thirds of the em.
    EXPECT_EQ(ink.bottom, 200);
    EXPECT_GE(ink.Height(), 11);
    EXPECT_LE(ink.Height(), 14);
    EXPECT_GE(ink.left, 100);
    // How far the raster moved over the one glyph. The ink must lie between the start and this
    // distance, so that letters drawn side by side do not run into each other.
    const float advance = after - 100.0f;
    EXPECT_GE(advance, 11.0f);
    EXPECT_LE(advance, 16.0f);
    EXPECT_LE(ink.right, 100 + static_cast<int>(advance));

    // Two glyphs: the second starts where the first moved the raster to.
    const float twice = Draw(base, "HH", 100, 200);
    EXPECT_NEAR(twice - 100.0f, 2.0f * advance, 0.01f);
    EXPECT_EQ(InkOnScreen().left, ink.left);
    // The left edge stays with the first letter, and the right edge moves by exactly one advance.
    EXPECT_EQ(InkOnScreen().right, ink.right + static_cast<int>(advance));

    // A space draws nothing and still moves on.
    EXPECT_GT(Draw(base, " ", 100, 200), 100.0f);
    // The starting value of Ink: no pixel was lit.
    EXPECT_EQ(InkOnScreen().right, -1);
}

// Each part of a font request shows in the glyphs the way the request says,
// measured on an "H" (an "I" for the slant, "i" and "m" for the pitch)
// against the program's own request: Times New Roman, 18 pixels to the em.
struct FontRequest {
    // Same sign rule as in Font: negative is the em, positive the cell. A width of 0 leaves the
    // letters at the face's own proportions.
    int height;
    int width;
    int weight;
    DWORD italic;
    const char* face;
};
const FontRequest usualRequest = {-18, 0, FW_NORMAL, FALSE, "Times New Roman"};

class GlyphRequests : public GlyphLists {
  protected:
    // As Build, but with each part of the request open to the caller. The lists are not deleted
    // here; they go with the GL context in TearDown.
    GLuint BuildFrom(const FontRequest& request) {
        const HFONT font =
            CreateFontA(request.height, request.width, 0, 0, request.weight, request.italic, FALSE,
                        FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                        ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, request.face);
        const HGDIOBJ previous = SelectObject(hDC, font);
        const GLuint base = glGenLists(96);
        EXPECT_TRUE(wglUseFontBitmapsA(hDC, 32, 96, base));
        SelectObject(hDC, previous);
        DeleteObject(font);
        return base;
    }
    // Builds new lists for each request, so two measurements in a test share nothing but the
    // window, which Draw clears first.
    Ink InkOf(const FontRequest& request, const char* text) {
        Draw(BuildFrom(request), text, 100, 200);
        return InkOnScreen();
    }
    // The mean column of the lit pixels on one screen row.
    static double MeanColumn(int y) {
        // Rows count from the bottom, as in Ink. Lit columns 104, 105 and 106 give 105; a row with
        // no ink gives -1.
        std::vector<GLubyte> pixels(600 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, y, 600, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        double sum = 0;
        int lit = 0;
        for (int x = 0; x < 600; ++x) {
            if (pixels[x * 4] > 128) {
                sum += x;
                ++lit;
            }
        }
        return lit > 0 ? sum / lit : -1;
    }
};

// A 24-pixel em: capitals two thirds of it, 16 rows, where 18 gives 12.
TEST_F(GlyphRequests, ALargerHeightDrawsTallerCapitals) {
    const Ink usual = InkOf(usualRequest, "H");
    const Ink larger = InkOf({-24, 0, FW_NORMAL, FALSE, "Times New Roman"}, "H");
    EXPECT_EQ(usual.Height(), 12);
    EXPECT_GE(larger.Height(), 15);
    EXPECT_LE(larger.Height(), 17);
}

// An average character width of 14 pixels, more than the face's own at this
// height: the letters stretched sideways, no taller.
TEST_F(GlyphRequests, AWidthStretchesTheLettersSideways) {
    const Ink usual = InkOf(usualRequest, "H");
    const Ink wide = InkOf({-18, 14, FW_NORMAL, FALSE, "Times New Roman"}, "H");
    EXPECT_GE(wide.Width(), usual.Width() + 2);
    EXPECT_NEAR(wide.Height(), usual.Height(), 1);
}

// Bold: the same letter with thicker stems, so more ink at the same height.
TEST_F(GlyphRequests, BoldDrawsThickerStems) {
    const Ink usual = InkOf(usualRequest, "H");
    const Ink bold = InkOf({-18, 0, FW_BOLD, FALSE, "Times New Roman"}, "H");
    // At least a fifth more ink, in whole numbers: 50 lit pixels would ask for 60.
    EXPECT_GE(bold.count, usual.count * 6 / 5);
    EXPECT_NEAR(bold.Height(), usual.Height(), 1);
}

// Italic leans right: the top of an "I" stands right of its foot; the
// upright one's do not.
TEST_F(GlyphRequests, ItalicLeansTheLettersRight) {
    const Ink usual = InkOf(usualRequest, "I");
    // Both rows are one inside the letter's top and bottom. The mean column stays put within half
    // a pixel for an upright stem, whereas the italic one must move by at least two.
    EXPECT_NEAR(MeanColumn(usual.top - 1), MeanColumn(usual.bottom + 1), 0.5);
    const Ink italic = InkOf({-18, 0, FW_NORMAL, TRUE, "Times New Roman"}, "I");
    EXPECT_GE(MeanColumn(italic.top - 1) - MeanColumn(italic.bottom + 1), 2.0);
}

// Courier New is a typewriter face: "i" moves the raster as far as "m";
// in the program's serif "i" is much the narrower.
TEST_F(GlyphRequests, AnotherFaceIsUsed) {
    const FontRequest courier = {-18, 0, FW_NORMAL, FALSE, "Courier New"};
    const GLuint mono = BuildFrom(courier);
    // The two draws may run in either order. Draw sets the raster position anew each time, so
    // neither result depends on the other.
    EXPECT_EQ(Draw(mono, "i", 100, 200), Draw(mono, "m", 100, 200));
    const GLuint serif = BuildFrom(usualRequest);
    const float i = Draw(serif, "i", 100, 200) - 100;
    const float m = Draw(serif, "m", 100, 200) - 100;
    EXPECT_LT(2 * i, m);
}

TEST_F(GlyphLists, APositiveHeightIsTheCellSoTheLettersAreSmaller) {
    Draw(Build(-18), "H", 100, 200);
    // Kept as a number before the next Draw clears the picture. The cell includes room above the
    // letters that the em does not, so 18 as a cell leaves less for the "H" than 18 as an em.
    const int characterHeight = InkOnScreen().Height();
    Draw(Build(18), "H", 100, 200);
    EXPECT_LT(InkOnScreen().Height(), characterHeight);
}

TEST_F(GlyphLists, ThePixelStoreIsPutBack) {
    // Values other than GL's defaults of 4 and GL_FALSE: building lists that reset the state to
    // the defaults, rather than restoring the caller's, would be caught.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
    Build(-18);
    GLint alignment = 0;
    GLint lsbFirst = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_LSB_FIRST, &lsbFirst);
    EXPECT_EQ(alignment, 8);
    EXPECT_EQ(lsbFirst, GL_TRUE);
}

TEST_F(GlyphLists, NeedACurrentContext) {
    wglMakeCurrent(NULL, NULL);
    EXPECT_FALSE(wglUseFontBitmapsA(hDC, 32, 96, 1));
}

TEST_F(GlyphLists, ADeletedFontLastsWhileSelected) {
    const HFONT font = Font(-18);
    const HGDIOBJ original = SelectObject(hDC, font);
    // Accepted while the font is still selected, but takes effect later: the DC goes on using it
    // until another font replaces it. The steps below follow that life: it cannot be selected
    // again, it still makes glyphs, and it is gone once deselected.
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(SelectObject(hDC, font), nullptr); // deleted: not selectable again
    const GLuint base = glGenLists(96);
    EXPECT_TRUE(wglUseFontBitmapsA(hDC, 32, 96, base)); // still the DC's font
    EXPECT_EQ(SelectObject(hDC, original), font);
    EXPECT_FALSE(DeleteObject(font)); // gone now
}

// glCallLists over compat's glyph lists ----------------------------------------------

// What a caller can see after drawing text: the picture, where the raster
// position went and whether it is valid, and the unpack state.
struct TextResult {
    // The full 600 x 400 picture in RGBA, 960,000 bytes, rows from the bottom up.
    std::vector<GLubyte> pixels;
    GLfloat raster[4];
    GLboolean rasterValid;
    GLint unpack[3]; // alignment, LSB first, row length
};

// Holds two copies of the same glyphs. Calls through `kept` may be drawn by compat directly, calls
// through `called` go to GL's display lists and serve as the reference. A test draws through one,
// compares with the other, and checks by compat::GlyphRunsDrawn which way was taken.
class GlyphRuns : public GlyphLists {
  protected:
    void SetUp() override {
        GlyphLists::SetUp();
        if (IsSkipped()) {
            return;
        }
        // A value inherited from the shell could otherwise turn direct drawing off for `kept` too,
        // and the comparisons would then set the lists against themselves.
        unsetenv("COMPAT_GLYPH_RUNS");
        kept = Build(-18);
        // The same glyphs, which compat leaves to GL's lists.
        setenv("COMPAT_GLYPH_RUNS", "0", 1);
        // The variable is set during this Build alone. What it decides stays with the lists: later
        // calls through them still go to GL although the variable is unset by then.
        called = Build(-18);
        unsetenv("COMPAT_GLYPH_RUNS");
    }

    // Clears, sets the colour and raster position, and calls the lists of
    // `ids` of `type` with the list base `base`.
    TextResult Call(GLuint base, GLsizei count, GLenum type, const void* ids, float x = 100.0f,
                    float y = 200.0f) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Three different channel values, so a mix-up of channels would show in the picture. Red
        // is full, which InkPixels relies on. The colour has to be set before glRasterPos, which
        // takes the current colour with it.
        glColor3f(1.0f, 0.5f, 0.25f);
        glRasterPos2f(x, y);
        // Keeps the caller's list base, which glListBase would otherwise leave changed for
        // whatever the test does next.
        glPushAttrib(GL_LIST_BIT);
        glListBase(base);
        glCallLists(count, type, ids);
        glPopAttrib();
        return Result();
    }

    TextResult Text(GLuint glyphs, const char* text, float x = 100.0f, float y = 200.0f) {
        // The text ends at its first zero byte, so a character 0 cannot be tried this way. As in
        // Draw, 32 is taken off so that the space is the first list.
        return Call(glyphs - 32, static_cast<GLsizei>(strlen(text)), GL_UNSIGNED_BYTE, text, x, y);
    }

    static TextResult Result() {
        TextResult result = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, result.raster);
        glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &result.rasterValid);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &result.unpack[0]);
        glGetIntegerv(GL_UNPACK_LSB_FIRST, &result.unpack[1]);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &result.unpack[2]);
        // Packing affects just the reading back; the unpack values above are what the caller left
        // and must not be touched here.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        result.pixels.resize(600 * 400 * 4);
        glReadPixels(0, 0, 600, 400, GL_RGBA, GL_UNSIGNED_BYTE, result.pixels.data());
        return result;
    }

    // Counts pixels with any red at all, unlike InkOnScreen with its threshold, so that even a
    // faint stray pixel shows up where nothing should be drawn.
    static int InkPixels(const TextResult& result) {
        int ink = 0;
        for (size_t i = 0; i < result.pixels.size(); i += 4) {
            ink += result.pixels[i] != 0 ? 1 : 0;
        }
        return ink;
    }

    static void ExpectSame(const TextResult& got, const TextResult& want) {
        // Compared as one condition, so a difference does not print both pictures. The raster
        // position is compared exactly: direct drawing must arrive at the same numbers as GL's
        // lists, not just near them.
        EXPECT_TRUE(got.pixels == want.pixels) << "the pictures differ";
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got.raster[i], want.raster[i]) << "raster position " << i;
        }
        EXPECT_EQ(got.rasterValid, want.rasterValid);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got.unpack[i], want.unpack[i]) << "unpack state " << i;
        }
    }

    // First list of the glyphs compat may draw itself.
    GLuint kept = 0;
    // First list of the glyphs that go to GL's lists.
    GLuint called = 0;
};

// Every printable character and DEL, in situations where a direct bitmap
// could go wrong: where the glyphs land, what they draw with, what moves.
struct RunCase {
    const char* name;
    float x;
    float y;
    // Sets up the GL state for the case. A plain function pointer is enough because the lambdas in
    // the table capture nothing.
    void (*state)();
    bool drawn; // whether any glyph shows
};

void PrintTo(const RunCase& run, std::ostream* out) {
    *out << run.name << " at (" << run.x << ", " << run.y << ")";
}

class GlyphRunsDrawLikeTheLists : public GlyphRuns,
                                  public ::testing::WithParamInterface<RunCase> {};

TEST_P(GlyphRunsDrawLikeTheLists, SamePixelsRasterAndState) {
    // The 96 characters 32 to 127 and a closing zero, which strlen in Text needs.
    char every[97] = {};
    for (int i = 0; i < 96; ++i) {
        every[i] = static_cast<char>(32 + i);
    }
    // The same state before each: what one call leaves must not become the
    // other's starting point.
    const auto state = [] {
        glMatrixMode(GL_MODELVIEW);
        // Resetting the matrix keeps a case's glTranslatef from adding up: applied twice it would
        // place the second text at a depth of 10 instead of 5.
        glLoadIdentity();
        GetParam().state();
    };
    state();
    const unsigned long before = compat::GlyphRunsDrawn();
    const TextResult direct = Text(kept, every, GetParam().x, GetParam().y);
    // One call counts once, however many glyphs it has. It also counts for the invalid raster
    // position, where nothing is drawn.
    EXPECT_EQ(compat::GlyphRunsDrawn(), before + 1);
    state();
    const TextResult lists = Text(called, every, GetParam().x, GetParam().y);
    // Unchanged by the second text, which shows that the reference really came from GL's lists.
    EXPECT_EQ(compat::GlyphRunsDrawn(), before + 1);
    ExpectSame(direct, lists);
    EXPECT_EQ(InkPixels(lists) > 0, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphRunsDrawLikeTheLists,
    ::testing::Values(RunCase{"WholePixels", 4.0f, 200.0f, [] {}, true},
                      RunCase{"BetweenPixels", 3.37f, 200.61f, [] {}, true},
                      // The line runs on past the right edge; near the top, its
                      // capitals are cut by the top edge.
                      RunCase{"PartlyOffTheWindow", 4.0f, 392.0f, [] {}, true},
                      // An invalid raster position: nothing drawn, nothing moved.
                      RunCase{"InvalidRasterPosition", 100.0f, 200.0f,
                              [] {
                                  glMatrixMode(GL_MODELVIEW);
                                  glTranslatef(0.0f, 0.0f, 5.0f); // beyond the near plane
                              },
                              false},
                      RunCase{"CallersUnpackState", 4.0f, 200.0f,
                              [] {
                                  // These apply to bitmaps unpacked at the time of the call,
                                  // whereas a list unpacked its bits when it was compiled. Drawing
                                  // directly with them would garble the glyphs; leaving them
                                  // changed would show in the unpack values compared.
                                  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
                                  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
                                  glPixelStorei(GL_UNPACK_ROW_LENGTH, 3);
                              },
                              true},
                      RunCase{"DepthAndAlphaTests", 4.0f, 200.0f,
                              [] {
                                  // The text passes both tests: its depth is 0.5 against the
                                  // cleared 1.0, and glColor3f sets alpha to 1, above 0.5. It must
                                  // therefore show in full.
                                  glEnable(GL_DEPTH_TEST);
                                  glDepthFunc(GL_LESS);
                                  glEnable(GL_ALPHA_TEST);
                                  glAlphaFunc(GL_GREATER, 0.5f);
                              },
                              true}),
    [](const ::testing::TestParamInfo<RunCase>& runCase) { return runCase.param.name; });

// One pixel, not drawn: Mesa 22.3 does not move the raster position for a
// bitmap of no pixels in a display list.
const GLubyte Blank[4] = {};

TEST_F(GlyphRuns, ListsBeingCompiledRecordTheCall) {
    const GLuint list = glGenLists(1);
    const unsigned long before = compat::GlyphRunsDrawn();
    glClear(GL_COLOR_BUFFER_BIT);
    // GL_COMPILE records without running, so neither the base nor the text takes effect until
    // glCallList. The base is recorded in the list as well, which is why no glListBase precedes
    // the glCallList calls below.
    glNewList(list, GL_COMPILE);
    glListBase(kept - 32);
    glCallLists(1, GL_UNSIGNED_BYTE, "H");
    glEndList();
    const TextResult compiling = Result();
    EXPECT_EQ(InkPixels(compiling), 0);
    EXPECT_NEAR(compiling.raster[0], 0.0f, 0.01f); // nothing moved it from the start

    const TextResult want = Text(called, "H");
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2f(100.0f, 200.0f);
    glCallList(list);
    ExpectSame(Result(), want);
    // Neither recording the call nor running the list may count as a direct run.
    EXPECT_EQ(compat::GlyphRunsDrawn(), before);

    // The list holds the call, not the bitmaps: it draws what the glyph's
    // list holds when it runs.
    glNewList(kept + ('H' - 32), GL_COMPILE);
    // Stands in for the "H", list kept + 40: it draws nothing and moves the raster by 7, from 100
    // to 107, which tells the new contents from the old glyph.
    glBitmap(1, 1, 0.0f, 0.0f, 7.0f, 0.0f, Blank);
    glEndList();
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2f(100.0f, 200.0f);
    glCallList(list);
    const TextResult recompiled = Result();
    EXPECT_EQ(InkPixels(recompiled), 0);
    EXPECT_NEAR(recompiled.raster[0], 107.0f, 0.01f);
}

TEST_F(GlyphRuns, OtherIdTypesGoToTheLists) {
    const unsigned long before = compat::GlyphRunsDrawn();
    // 'H' twice in one short is no list at all: nothing drawn, nothing moved.
    const GLushort twoHs = 0x4848;
    // Read as a short this is 18504, far beyond the lists that exist. Code that took the ids for
    // bytes would draw an "H", whose code is 0x48.
    const TextResult none = Call(kept - 32, 1, GL_UNSIGNED_SHORT, &twoHs);
    EXPECT_EQ(InkPixels(none), 0);
    EXPECT_NEAR(none.raster[0], 100.0f, 0.01f);
    const GLushort h = 'H';
    ExpectSame(Call(kept - 32, 1, GL_UNSIGNED_SHORT, &h), Text(called, "H"));
    EXPECT_EQ(compat::GlyphRunsDrawn(), before);
}

TEST_F(GlyphRuns, AnIdOutsideTheGlyphsSendsTheWholeCallToTheLists) {
    // The byte 128 stands for list kept + 96, so the expected space holds only if the second copy
    // follows the first without a gap.
    ASSERT_EQ(called, kept + 96);
    // In both texts one byte falls outside the glyphs, and the "H" beside it must still go to the
    // lists along with it. The hex escapes end where they should because "H" is not a hexadecimal
    // digit; a letter from A to F there would be swallowed.
    const unsigned long before = compat::GlyphRunsDrawn();
    // Byte 128 through the kept glyphs' base is the first list of the others:
    // their space.
    ExpectSame(Text(kept, "H\x80"), Text(called, "H "));
    // A byte below the glyphs calls no list: it draws nothing and moves nothing.
    ExpectSame(Text(kept, "H\x05H"), Text(called, "HH"));
    EXPECT_EQ(compat::GlyphRunsDrawn(), before);
}

// Deleting lists that reach into the glyphs from below, from inside past
// their end, or around all of them: every glyph they took draws nothing and
// moves nothing; the others draw as before.
struct Deletion {
    const char* name;
    // May be negative, to begin in the lists below the glyphs.
    int from;  // the first deleted list, counted from the first glyph's
    int count; // lists deleted
};
void PrintTo(const Deletion& deletion, std::ostream* out) {
    *out << deletion.count << " from " << deletion.from;
}

class GlyphRunsAfterDeleting : public GlyphRuns, public ::testing::WithParamInterface<Deletion> {};

TEST_P(GlyphRunsAfterDeleting, DeletedGlyphsDrawNothing) {
    // A third copy, with other lists below it to delete from.
    const GLuint third = Build(-18);
    // The deepest case starts 3 lists below, and list 0 does not exist, so the first glyph has to
    // be at least list 4.
    ASSERT_GE(third, 4u);
    // The first glyph (space), one inside, the last (DEL): list offsets 0, 40, 95.
    const char glyphs[] = {' ', 'H', '\x7f'};
    std::vector<TextResult> before;
    // The reference pictures are taken before deleting, because the ranges that start below
    // `third` can reach into the lists of `called`.
    for (const char glyph : glyphs) {
        before.push_back(Call(called - 32, 1, GL_UNSIGNED_BYTE, &glyph));
    }
    // Added as signed numbers because `from` can be negative, then turned back into a list number.
    glDeleteLists(static_cast<GLuint>(static_cast<int>(third) + GetParam().from), GetParam().count);
    for (size_t i = 0; i < 3; ++i) {
        const int offset = glyphs[i] - 32;
        // With from -1 and count 2 the lists at -1 and 0 go: the space is lost, while "H" at 40
        // and DEL at 95 must match their earlier pictures.
        const bool deleted =
            offset >= GetParam().from && offset < GetParam().from + GetParam().count;
        const TextResult now = Call(third - 32, 1, GL_UNSIGNED_BYTE, &glyphs[i]);
        if (deleted) {
            EXPECT_EQ(InkPixels(now), 0) << "glyph " << offset;
            EXPECT_NEAR(now.raster[0], 100.0f, 0.01f) << "glyph " << offset;
        } else {
            ExpectSame(now, before[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, GlyphRunsAfterDeleting,
    ::testing::Values(Deletion{"OneBelowAndTheFirst", -1, 2}, Deletion{"TheLastAndOnePast", 95, 2},
                      Deletion{"AllAndMore", -3, 100}, Deletion{"OneInside", 40, 1},
                      Deletion{"JustBelow", -2, 2}, Deletion{"JustPast", 96, 4}),
    [](const ::testing::TestParamInfo<Deletion>& deletion) { return deletion.param.name; });

TEST_F(GlyphRuns, DeletedListsDrawNothing) {
    const TextResult h = Text(called, "H");
    // Takes one glyph that is not in the text. That alone must stop direct drawing for the range,
    // since the count stays put although the "H" still shows.
    glDeleteLists(kept + ('I' - 32), 1);
    const unsigned long before = compat::GlyphRunsDrawn();
    // The rest of the range still draws, from GL's lists.
    ExpectSame(Text(kept, "H"), h);
    // The range includes the list deleted above; GL ignores numbers that have no list.
    glDeleteLists(kept, 96);
    const TextResult gone = Text(kept, "H");
    EXPECT_EQ(InkPixels(gone), 0);
    EXPECT_NEAR(gone.raster[0], 100.0f, 0.01f);
    EXPECT_EQ(compat::GlyphRunsDrawn(), before);
}

TEST_F(GlyphRuns, ARecompiledGlyphDrawsWhatItHoldsNow) {
    glNewList(kept + ('H' - 32), GL_COMPILE);
    glBitmap(1, 1, 0.0f, 0.0f, 7.0f, 0.0f, Blank);
    glEndList();
    const unsigned long before = compat::GlyphRunsDrawn();
    const TextResult h = Text(kept, "H");
    EXPECT_EQ(InkPixels(h), 0);
    EXPECT_NEAR(h.raster[0], 107.0f, 0.01f);
    // This glyph was left untouched, but one recompiled list is enough to send the whole range to
    // GL's lists, as the unchanged count shows.
    ExpectSame(Text(kept, "I"), Text(called, "I"));
    EXPECT_EQ(compat::GlyphRunsDrawn(), before);
}

// Where a pixel drawn twice differs from one drawn once ("fi" overlap).
struct Fragments {
    const char* name;
    void (*state)();
};
void PrintTo(const Fragments& fragments, std::ostream* out) {
    *out << fragments.name;
}

class GlyphRunsWithFragments : public GlyphRuns, public ::testing::WithParamInterface<Fragments> {};

TEST_P(GlyphRunsWithFragments, GoToTheLists) {
    // Set once for both texts. The glClear between them is affected neither by blending nor by the
    // logic operation, so each starts from black. Where glyphs overlap, adding takes green from
    // 0.5 to 1.0 and XOR turns the pixel back to black, so drawing a shared pixel once instead of
    // twice would show.
    GetParam().state();
    const unsigned long before = compat::GlyphRunsDrawn();
    ExpectSame(Text(kept, "fifty"), Text(called, "fifty"));
    EXPECT_EQ(compat::GlyphRunsDrawn(), before);
}

INSTANTIATE_TEST_SUITE_P(States, GlyphRunsWithFragments,
                         ::testing::Values(Fragments{"AddingBlend",
                                                     [] {
                                                         glEnable(GL_BLEND);
                                                         glBlendFunc(GL_ONE, GL_ONE);
                                                     }},
                                           Fragments{"XorLogicOp",
                                                     [] {
                                                         glEnable(GL_COLOR_LOGIC_OP);
                                                         glLogicOp(GL_XOR);
                                                     }}),
                         [](const ::testing::TestParamInfo<Fragments>& fragments) {
                             return fragments.param.name;
                         });

// A bound unpack buffer is where direct bitmaps would be read from; the
// lists hold their own bits.
TEST_F(GlyphRuns, ABoundUnpackBufferGoesToTheLists) {
    // Buffer objects are newer than GL 1.1, so their functions are looked up at run time, which
    // needs the context that Open made current.
    const auto genBuffers =
        reinterpret_cast<PFNGLGENBUFFERSPROC>(SDL_GL_GetProcAddress("glGenBuffers"));
    const auto bindBuffer =
        reinterpret_cast<PFNGLBINDBUFFERPROC>(SDL_GL_GetProcAddress("glBindBuffer"));
    const auto bufferData =
        reinterpret_cast<PFNGLBUFFERDATAPROC>(SDL_GL_GetProcAddress("glBufferData"));
    const auto deleteBuffers =
        reinterpret_cast<PFNGLDELETEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteBuffers"));
    ASSERT_TRUE(genBuffers && bindBuffer && bufferData && deleteBuffers);
    // Drawn before the buffer is bound, so the reference cannot depend on it.
    const TextResult want = Text(called, "Hi");
    GLuint buffer = 0;
    genBuffers(1, &buffer);
    bindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    // With a buffer bound, GL takes bitmap pointers as offsets into it. It is filled with set
    // bits, so a glyph read from there would come out as a solid block.
    const std::vector<GLubyte> ink(1 << 20, 0xFF); // past any glyph's offset
    bufferData(GL_PIXEL_UNPACK_BUFFER, static_cast<GLsizeiptr>(ink.size()), ink.data(),
               GL_STATIC_DRAW);
    const unsigned long before = compat::GlyphRunsDrawn();
    const TextResult got = Text(kept, "Hi");
    // Unbound before the comparison, since ExpectSame just looks at results already taken.
    bindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    deleteBuffers(1, &buffer);
    ExpectSame(got, want);
    EXPECT_EQ(compat::GlyphRunsDrawn(), before);
}

TEST_F(GlyphRuns, AnotherContextHasNoneOfThem) {
    const HGLRC other = wglCreateContext(hDC);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(wglMakeCurrent(hDC, other));
    // A new context starts with identity matrices, so it needs the projection of GlyphLists::SetUp
    // for itself before (100, 200) is a valid raster position.
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 600, 0, 400, -1, 1);
    const unsigned long before = compat::GlyphRunsDrawn();
    // Lists belong to the context they were made in. The number in `kept` means nothing in this
    // one, and compat must not draw from its memory of the first context's glyphs.
    const TextResult none = Text(kept, "H");
    EXPECT_EQ(InkPixels(none), 0);
    EXPECT_NEAR(none.raster[0], 100.0f, 0.01f);
    EXPECT_EQ(compat::GlyphRunsDrawn(), before);
    // TearDown knows only rc, so the other context is deleted here, after rc is current again.
    ASSERT_TRUE(wglMakeCurrent(hDC, rc));
    EXPECT_TRUE(wglDeleteContext(other));
}

} // namespace
