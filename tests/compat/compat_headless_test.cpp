// compat with no display at all: the registry, the handles, the queue and the
// message box still behave as Windows does, and what needs a screen fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/windows.h"

namespace {

// Whatever the shell had, this process has no display.
class NoDisplay : public ::testing::Environment {
  public:
    // Google Test calls this once, ahead of the first test, so the variables are already gone when
    // any test body makes its first compat call.
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
};
// The variable exists only so that its initialiser runs before main and registers the environment.
// Google Test takes ownership of the object, so it must not be deleted here.
const auto* const noDisplay = ::testing::AddGlobalTestEnvironment(new NoDisplay);

// Adds no behaviour of its own, but a class needs a non-null procedure to register.
LRESULT CALLBACK PassOn(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// Builds a class description that registers as it stands, so a test can spoil one field and know
// what caused the refusal. Only the pointer to the name is stored, so the name must outlive the
// result; the callers pass string literals.
WNDCLASSA ClassNamed(const char* name) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = PassOn;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = name;
    return windowClass;
}

TEST(ClassRegistry, RegistersANameOnceUntilItIsUnregistered) {
    const WNDCLASSA windowClass = ClassNamed("Registry");
    const ATOM atom = RegisterClassA(&windowClass);
    EXPECT_NE(atom, 0);
    // The refused duplicate leaves the first registration in place, which is why the unregistering
    // below still succeeds.
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    const WNDCLASSA otherCase = ClassNamed("REGISTRY"); // names ignore case
    EXPECT_EQ(RegisterClassA(&otherCase), 0);

    EXPECT_TRUE(UnregisterClassA("registry", GetModuleHandleA(NULL)));
    EXPECT_FALSE(UnregisterClassA("Registry", GetModuleHandleA(NULL)));
    // Registering again shows that the name is free once more. The registry outlives the test, so
    // the class is then removed.
    EXPECT_NE(RegisterClassA(&windowClass), 0);
    EXPECT_TRUE(UnregisterClassA("Registry", NULL)); // NULL is the process's own module
}

TEST(ClassRegistry, UnregistersByAtom) {
    const WNDCLASSA windowClass = ClassNamed("ByAtom");
    const ATOM atom = RegisterClassA(&windowClass);
    ASSERT_NE(atom, 0);
    // MAKEINTATOM carries the atom's number in the pointer argument itself, so there is no string
    // behind it to read. The second call fails because the first removed the class.
    EXPECT_TRUE(UnregisterClassA(MAKEINTATOM(atom), GetModuleHandleA(NULL)));
    EXPECT_FALSE(UnregisterClassA(MAKEINTATOM(atom), GetModuleHandleA(NULL)));
}

TEST(ClassRegistry, RefusesIncompleteClassesAndUnknownModules) {
    EXPECT_EQ(RegisterClassA(NULL), 0);
    WNDCLASSA noProcedure = ClassNamed("NoProcedure");
    noProcedure.lpfnWndProc = NULL;
    EXPECT_EQ(RegisterClassA(&noProcedure), 0);
    WNDCLASSA noName = ClassNamed("");
    EXPECT_EQ(RegisterClassA(&noName), 0);
    WNDCLASSA strangeModule = ClassNamed("StrangeModule");
    // An arbitrary value that is not the process's own handle, to show that the module is checked
    // as well as the name and procedure.
    strangeModule.hInstance = reinterpret_cast<HINSTANCE>(uintptr_t{0x1234567});
    EXPECT_EQ(RegisterClassA(&strangeModule), 0);
    EXPECT_FALSE(UnregisterClassA("Never", GetModuleHandleA(NULL)));
}

TEST(Module, TheProcessHasOneInstanceHandle) {
    const HMODULE instance = GetModuleHandleA(NULL);
    EXPECT_NE(instance, nullptr);
    EXPECT_EQ(GetModuleHandleA(NULL), instance);
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
}

TEST(Module, SystemIconsAndCursorsAreShared) {
    const HICON logo = LoadIconA(NULL, IDI_WINLOGO);
    EXPECT_NE(logo, nullptr);
    EXPECT_EQ(LoadIconA(NULL, IDI_WINLOGO), logo);
    EXPECT_NE(LoadCursorA(NULL, IDC_ARROW), nullptr);
    // A NULL instance asks for the system's icons, and 1 is not the identifier of any of them.
    EXPECT_EQ(LoadIconA(NULL, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(NULL), IDI_WINLOGO), nullptr); // no resources of our own
}

TEST(NoScreen, CreatingAWindowFailsAndLeavesTheClassFree) {
    const WNDCLASSA windowClass = ClassNamed("Headless");
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    RECT rect = {0, 0, 600, 400};
    EXPECT_TRUE(AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW));
    // The adjusted rectangle surrounds a 600 by 400 client area, and its left and top can be
    // negative, so the outer size has to be taken as differences.
    EXPECT_EQ(CreateWindowExA(WS_EX_APPWINDOW, "Headless", "title", WS_OVERLAPPEDWINDOW, 0, 0,
                              rect.right - rect.left, rect.bottom - rect.top, NULL, NULL,
                              GetModuleHandleA(NULL), NULL),
              nullptr);
    // A class with a live window cannot be unregistered, so success here shows that the failed
    // creation left no window behind.
    EXPECT_TRUE(UnregisterClassA("Headless", GetModuleHandleA(NULL)));
}

TEST(NoScreen, DisplayModesCannotChange) {
    DEVMODEA mode = {};
    mode.dmSize = 148;
    mode.dmPelsWidth = 640;
    mode.dmPelsHeight = 480;
    mode.dmBitsPerPel = 16;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
    // NULL asks for the default mode back. Nothing was switched, so this succeeds even with no
    // display.
    EXPECT_EQ(ChangeDisplaySettingsA(NULL, 0), DISP_CHANGE_SUCCESSFUL);
    // Zero means neither held down nor toggled, the answer when there is no keyboard to read.
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

// A box that cannot be shown goes to standard error and answers the button
// Escape would press: No for a question, OK for a notice.
struct BoxCase {
    UINT flags;
    int answer;
};
// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// BoxCase. It makes a failed case print its flags and expected answer.
void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << "flags " << box.flags << " -> " << box.answer;
}
class UnseenBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(UnseenBox, GoesToStandardErrorAndAnswersSafely) {
    ::testing::internal::CaptureStderr();
    // Caption and text are joined by a colon and a space, the line break inside the text is kept,
    // and one more newline ends the output.
    const int answer = MessageBoxA(NULL, "Line one\nLine two", "Caption", GetParam().flags);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caption: Line one\nLine two\n");
    EXPECT_EQ(answer, GetParam().answer);
}

// MB_YESNO has no Cancel button, so it answers No, while both sets with a Cancel button answer
// Cancel. The warning icon does not change the answer.
INSTANTIATE_TEST_SUITE_P(Buttons, UnseenBox,
                         ::testing::Values(BoxCase{MB_OK, IDOK},
                                           BoxCase{MB_OK | MB_ICONWARNING, IDOK},
                                           BoxCase{MB_YESNO | MB_ICONWARNING, IDNO},
                                           BoxCase{MB_OKCANCEL, IDCANCEL},
                                           BoxCase{MB_YESNOCANCEL, IDCANCEL}));

TEST(Queue, QuitComesOnceAfterEverythingElse) {
    MSG msg = {};
    // The queue is shared by the tests in this process, so this also checks that no earlier one
    // left a message behind.
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    PostQuitMessage(3);
    // PM_NOREMOVE only looks, so the same quit must still be there for the next call, which takes
    // it.
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
}

TEST(Queue, AFilterOutsideTheQuitLeavesIt) {
    MSG msg = {};
    PostQuitMessage(0);
    // WM_QUIT is 0x12, outside the filter's range of 0x100 to 0x101, so the quit stays pending.
    // The next call asks for it by number and leaves the queue empty for later tests.
    EXPECT_FALSE(PeekMessageA(&msg, NULL, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
    EXPECT_TRUE(PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(Queue, NothingToDispatchOrTranslate) {
    EXPECT_EQ(DispatchMessageA(NULL), 0);
    MSG forNoWindow = {};
    // The zeroed message has a null window handle, so there is no procedure to call and the result
    // is 0.
    forNoWindow.message = WM_KEYDOWN;
    EXPECT_EQ(DispatchMessageA(&forNoWindow), 0);
    EXPECT_FALSE(TranslateMessage(NULL));
}

// Every call on a handle that names nothing fails the Windows way.
TEST(Handles, UnknownHandlesFail) {
    const auto window = reinterpret_cast<HWND>(uintptr_t{0x4321});
    const auto dc = reinterpret_cast<HDC>(uintptr_t{0x4325});
    const auto context = reinterpret_cast<HGLRC>(uintptr_t{0x4329});
    PIXELFORMATDESCRIPTOR format = {};
    // The descriptor is filled in properly so that the pixel format calls below fail because of
    // the device context alone.
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    EXPECT_FALSE(SetForegroundWindow(window));
    EXPECT_EQ(SetFocus(window), nullptr);
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(ReleaseDC(window, dc), 0);
    EXPECT_EQ(DefWindowProcA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(ChoosePixelFormat(dc, &format), 0);
    EXPECT_FALSE(SetPixelFormat(dc, 1, &format));
    EXPECT_FALSE(SwapBuffers(dc));
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_FALSE(wglMakeCurrent(dc, context));
    EXPECT_FALSE(wglDeleteContext(context));
    EXPECT_TRUE(wglMakeCurrent(NULL, NULL)); // releasing nothing is fine
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(uintptr_t{0x4331})), nullptr);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(uintptr_t{0x4331})));
    EXPECT_FALSE(wglUseFontBitmapsA(dc, 32, 96, 1));
    ::testing::internal::CaptureStderr();
    // The bad owner is refused before the fallback to standard error: the result is 0, not a
    // button, and nothing is printed.
    EXPECT_EQ(MessageBoxA(window, "text", "caption", MB_OK), 0); // no such owner
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(Fonts, ADeletedFontIsGone) {
    // A negative height asks for the character height, here 18 pixels, rather than the cell
    // height. The font is created without a screen.
    const HFONT font = CreateFontA(-18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                   FF_DONTCARE | DEFAULT_PITCH, "Times New Roman");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font));
}

// Each call returns the counter after its change, starting from 0: down to -2, up to 1, then back
// to 0. The rise to 1 shows that it is not capped at 0, so an extra show needs an extra hide.
// Ending at 0 restores the shared counter.
TEST(Cursor, CountsShowsAndHides) {
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_EQ(ShowCursor(FALSE), 0);
}

} // namespace
