// compat with no display at all: the registry, the handles, the queue and the
// message box still behave as Windows does, and what needs a screen fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>

#include "compat/windows.h"
#include "tests/compat/box_keys.h"

namespace {

// Whatever the shell had, this process has no display.
class NoDisplay : public ::testing::Environment {
  public:
    // The variables are removed for this process alone, and googletest runs this before the first
    // test, so no call under test can find a display through them.
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
};
// Registration has to happen before the tests run, so it rides on the initialisation of a
// namespace-scope constant. googletest takes ownership of the object and deletes it; the pointer
// must not be deleted here.
const auto* const noDisplay = ::testing::AddGlobalTestEnvironment(new NoDisplay);

// Registration refuses a class without a procedure, so the test classes need a real one; this one
// adds no behaviour of its own.
LRESULT CALLBACK PassOn(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// Builds a class that is complete enough to register, so a test can spoil one field and know that
// this field caused the refusal. The record keeps the pointer to the name, not a copy, so the
// string must outlive it; the callers pass literals.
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
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    const WNDCLASSA otherCase = ClassNamed("REGISTRY"); // names ignore case
    EXPECT_EQ(RegisterClassA(&otherCase), 0);

    // The name is matched without regard to case here too. The second call fails because the first
    // already removed the entry, and the registration after that shows the name is free again.
    EXPECT_TRUE(UnregisterClassA("registry", GetModuleHandleA(NULL)));
    EXPECT_FALSE(UnregisterClassA("Registry", GetModuleHandleA(NULL)));
    EXPECT_NE(RegisterClassA(&windowClass), 0);
    // Also clears the entry just made, since registrations last beyond a single call and would
    // otherwise outlive the test.
    EXPECT_TRUE(UnregisterClassA("Registry", NULL)); // NULL is the process's own module
}

TEST(ClassRegistry, UnregistersByAtom) {
    const WNDCLASSA windowClass = ClassNamed("ByAtom");
    const ATOM atom = RegisterClassA(&windowClass);
    ASSERT_NE(atom, 0);
    // MAKEINTATOM passes the atom's number in place of a name pointer, so the call has to tell a
    // small integer from a string before reading it.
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
    // A made-up handle, used to show that the module field is checked and not just stored.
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
    // With no module given, the number has to name one of the system's own icons, and 1 is not
    // among them.
    EXPECT_EQ(LoadIconA(NULL, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(NULL), IDI_WINLOGO), nullptr); // no resources of our own
}

TEST(NoScreen, CreatingAWindowFailsAndLeavesTheClassFree) {
    const WNDCLASSA windowClass = ClassNamed("Headless");
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    RECT rect = {0, 0, 600, 400};
    // Grows the rectangle in place from the wanted client area to the whole window, which is pure
    // arithmetic and works without a screen. The left and top edges may move below zero, so the
    // size passed on is right minus left and bottom minus top, not 600 by 400.
    EXPECT_TRUE(AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW));
    EXPECT_EQ(CreateWindowExA(WS_EX_APPWINDOW, "Headless", "title", WS_OVERLAPPEDWINDOW, 0, 0,
                              rect.right - rect.left, rect.bottom - rect.top, NULL, NULL,
                              GetModuleHandleA(NULL), NULL),
              nullptr);
    // A class cannot be unregistered while a window of it exists, so success here shows that the
    // failed creation left no window behind.
    EXPECT_TRUE(UnregisterClassA("Headless", GetModuleHandleA(NULL)));
}

TEST(NoScreen, DisplayModesCannotChange) {
    DEVMODEA mode = {};
    mode.dmSize = 148;
    mode.dmPelsWidth = 640;
    mode.dmPelsHeight = 480;
    mode.dmBitsPerPel = 16;
    // Only the members flagged here count as requested; without the flags the width, height and
    // depth above would be ignored.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
    // No mode and no flags asks for the return to the default mode. Nothing was changed, so this
    // succeeds even where a real change fails.
    EXPECT_EQ(ChangeDisplaySettingsA(NULL, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

// Standard input replaced for the length of a test: /dev/null, or the
// terminal side of a pseudo-terminal whose other side the test types into.
class Stdin {
  public:
    // The original input is duplicated first, in the initialiser, because dup2 then closes it.
    // Descriptor 0 becomes its own reference to the opened file, so the caller may close fd
    // straight away.
    explicit Stdin(int fd) : saved(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
    ~Stdin() {
        // Restoring must come before closing: saved is the last reference to the original input
        // held here.
        dup2(saved, STDIN_FILENO);
        close(saved);
    }
    // A copy would restore and close the same saved descriptor a second time, perhaps after the
    // number had been reused.
    Stdin(const Stdin&) = delete;
    Stdin& operator=(const Stdin&) = delete;

  private:
    int saved;
};

// What SDL says when it cannot show a box, at the start of standard error.
constexpr const char* kWhy = "compat: MessageBoxA: SDL cannot show the box: ";

// Checks that the output begins with the reason line and returns what follows it. With a reason R,
// kWhy + "R\nCaption: text\n" gives "Caption: text\n", and a reason line alone gives "". When the
// check fails, the result is a marker plus the whole output, so the caller's comparison fails and
// shows what was really written.
std::string WithoutWhy(const std::string& err) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (err.rfind(kWhy, 0) != 0) {
        return "(no reason first) " + err;
    }
    const size_t end = err.find('\n');
    // A line feed directly after the prefix means that SDL's own words are missing.
    if (end == std::string::npos || end == std::strlen(kWhy)) {
        return "(an empty reason) " + err;
    }
    return err.substr(end + 1);
}

// A box that cannot be shown, with no terminal to ask on, says why and what
// it said on standard error and takes the answer given where no one can
// answer: No for a question, OK for a notice, Cancel where there is one.
struct BoxCase {
    UINT flags;
    int answer;
};
// googletest finds this by overload and uses it in failure messages instead of dumping the bytes
// of the struct.
void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << "flags " << box.flags << " -> " << box.answer;
}
class UnseenBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(UnseenBox, SaysWhyOnStandardErrorAndAnswersSafely) {
    const int null = open("/dev/null", O_RDONLY);
    ASSERT_GE(null, 0);
    // Stays in force until the test ends, so the call below sees the null device as its input. The
    // descriptor can be closed at once because standard input holds its own duplicate.
    Stdin noTerminal(null);
    close(null);
    ::testing::internal::CaptureStderr();
    const int answer = MessageBoxA(NULL, "Line one\nLine two", "Caption", GetParam().flags);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(WithoutWhy(err), "Caption: Line one\nLine two\n");
    EXPECT_EQ(answer, GetParam().answer);
}

// Where there is a Cancel button it wins over No: yes/no gives IDNO, but yes/no/cancel gives
// IDCANCEL. The icon flag must not change the answer.
INSTANTIATE_TEST_SUITE_P(Buttons, UnseenBox,
                         ::testing::Values(BoxCase{MB_OK, IDOK},
                                           BoxCase{MB_OK | MB_ICONWARNING, IDOK},
                                           BoxCase{MB_YESNO | MB_ICONWARNING, IDNO},
                                           BoxCase{MB_OKCANCEL, IDCANCEL},
                                           BoxCase{MB_YESNOCANCEL, IDCANCEL}));

// With a terminal on standard input the box is asked there. The test types
// into the other side of a pseudo-terminal and reads back what was shown.
class Terminal {
  public:
    Terminal() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        // The other side can be opened only after it has been granted and unlocked, in that order.
        // If a step fails, terminal stays -1 and Open() reports it. O_NOCTTY keeps the pair from
        // becoming the test's controlling terminal.
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) {
            terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
        }
        // What is typed reaches the reader as typed: a carriage return stays
        // one, as from a terminal or a line that does not turn it into a
        // line feed.
        termios settings = {};
        // Has to be done before anything is typed, because the terminal translates input as it
        // arrives, not when it is read. Only this one flag is cleared, so line-wise reading, the
        // echo and the end-of-input key keep working.
        if (terminal >= 0 && tcgetattr(terminal, &settings) == 0) {
            settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
            tcsetattr(terminal, TCSANOW, &settings);
        }
    }
    ~Terminal() {
        // Either descriptor may still be -1 if the constructor stopped early.
        if (terminal >= 0)
            close(terminal);
        if (master >= 0)
            close(master);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Open() const { return terminal >= 0; }
    // A short write counts as a failure. The fatal assertion returns from this function only, and
    // the calling test carries on.
    void Type(const std::string& keys) const {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Everything the terminal shows so far: the box, the prompts, the echo.
    std::string Shown() const {
        std::string shown;
        pollfd ready{master, POLLIN, 0};
        char chunk[256];
        // Collects output until nothing new has come for 100 milliseconds, since the master side
        // gives no end marker while the terminal side is open. Each call therefore takes at least
        // that long unless the read fails.
        while (poll(&ready, 1, 100) > 0) {
            const ssize_t got = read(master, chunk, sizeof chunk);
            if (got <= 0)
                break;
            shown.append(chunk, static_cast<size_t>(got));
        }
        return shown;
    }
    int master = -1;
    int terminal = -1;
};

// The bytes a terminal sends for each word of box_keys.h.
std::string Bytes(const std::string& word) {
    const struct {
        const char* word;
        const char* bytes;
    } named[] = {{"Enter", "\r"},     {"Space", " "},     {"Esc", "\x1b"},     {"Tab", "\t"},
                 {"S-Tab", "\x1b[Z"}, {"Left", "\x1b[D"}, {"Right", "\x1b[C"}, {"Up", "\x1b[A"},
                 {"Down", "\x1b[B"},  {"EOF", "\x04"}};
    for (const auto& each : named) {
        if (word == each.word) {
            return each.bytes;
        }
    }
    return std::string(1, static_cast<char>(std::tolower(word[0]))); // as typed, unshifted
}

// A person at the terminal: waits for the buttons to be shown, then types.
// Everything shown is kept in `shown`.
std::thread Person(const Terminal& terminal, const std::string& keys, std::string& shown) {
    return std::thread([&terminal, keys, &shown] {
        for (int look = 0; look < 100 && shown.find(']') == std::string::npos; ++look) {
            shown += terminal.Shown();
        }
        terminal.Type(keys);
    });
}

struct Asked {
    int answer;
    std::string err;
    std::string shown;
};

Asked AskOnTerminal(UINT type, const std::string& keys) {
    Terminal terminal;
    EXPECT_TRUE(terminal.Open());
    Asked asked{};
    std::thread person = Person(terminal, keys, asked.shown);
    {
        Stdin fromTerminal(terminal.terminal);
        ::testing::internal::CaptureStderr();
        asked.answer = MessageBoxA(NULL, "Go on?", "Question", type);
        asked.err = ::testing::internal::GetCapturedStderr();
    }
    person.join();
    asked.shown += terminal.Shown();
    return asked;
}

class AskedBox : public ::testing::TestWithParam<boxkeys::Case> {};

TEST_P(AskedBox, AsksOnTheTerminalAndTakesTheKeys) {
    const boxkeys::Case& c = GetParam();
    if (boxkeys::Uses(c, "Close")) {
        GTEST_SKIP() << "the terminal has no frame to close";
    }
    std::string keys;
    for (const std::string& word : boxkeys::Words(c.keys)) {
        keys += Bytes(word);
    }
    const Asked asked = AskOnTerminal(c.type, keys);
    EXPECT_EQ(asked.answer, c.answer);
    EXPECT_EQ(WithoutWhy(asked.err), "") << "the box itself goes to the terminal";
    EXPECT_EQ(asked.shown.rfind("Question: Go on?\r\n", 0), 0u) << asked.shown;
}

INSTANTIATE_TEST_SUITE_P(Keys, AskedBox, ::testing::ValuesIn(boxkeys::kCases), boxkeys::CaseName);

// The buttons on one line, the focused one in brackets, drawn again over
// the last as Tab moves the focus; nothing typed is echoed.
TEST(AskedBox, DrawsTheFocusedButtonInBrackets) {
    const Asked asked = AskOnTerminal(MB_YESNOCANCEL, "\t\t\r");
    EXPECT_EQ(asked.answer, IDCANCEL);
    EXPECT_EQ(asked.shown, "Question: Go on?\r\n"
                           "\r[Yes]  No   Cancel "
                           "\r Yes  [No]  Cancel "
                           "\r Yes   No  [Cancel]\r\n");
}

// Escape on a question presses nothing and draws nothing; the typing goes
// on to the next key.
TEST(AskedBox, EscapeOnAQuestionChangesNothing) {
    const Asked asked = AskOnTerminal(MB_YESNO, "\x1b\x1b\x1b[C\r");
    EXPECT_EQ(asked.answer, IDNO);
    EXPECT_EQ(asked.shown, "Question: Go on?\r\n"
                           "\r[Yes]  No "
                           "\r Yes  [No]\r\n");
}

TEST(Queue, QuitComesOnceAfterEverythingElse) {
    MSG msg = {};
    // Relies on the earlier tests having left the queue empty, so a test that posts a quit must
    // also remove it.
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    PostQuitMessage(3);
    // Looking without removing must leave the quit in place for the next call.
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    ASSERT_TRUE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    // The exit code given to PostQuitMessage travels in wParam.
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE));
}

TEST(Queue, AFilterOutsideTheQuitLeavesIt) {
    MSG msg = {};
    PostQuitMessage(0);
    EXPECT_FALSE(PeekMessageA(&msg, NULL, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
    // Proves that the filtered look did not consume the quit, and takes it out so the next test
    // starts with an empty queue.
    EXPECT_TRUE(PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(Queue, NothingToDispatchOrTranslate) {
    EXPECT_EQ(DispatchMessageA(NULL), 0);
    // The zeroed record has a null window, so there is no procedure to call and the result is 0.
    MSG forNoWindow = {};
    forNoWindow.message = WM_KEYDOWN;
    EXPECT_EQ(DispatchMessageA(&forNoWindow), 0);
    EXPECT_FALSE(TranslateMessage(NULL));
}

// Every call on a handle that names nothing fails the Windows way.
TEST(Handles, UnknownHandlesFail) {
    // Invented values that point at nothing usable, so each call has to look its handle up and
    // must not dereference it.
    const auto window = reinterpret_cast<HWND>(uintptr_t{0x4321});
    const auto dc = reinterpret_cast<HDC>(uintptr_t{0x4325});
    const auto context = reinterpret_cast<HGLRC>(uintptr_t{0x4329});
    // Filled in properly so that the refusals below come from the unknown device context and not
    // from a bad descriptor.
    PIXELFORMATDESCRIPTOR format = {};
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
    // Pixel formats are numbered from 1, which leaves 0 free to mean failure.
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
    // No box: only the reason, never the box's text.
    ::testing::internal::CaptureStderr();
    // The result 0 is no button at all, which tells a failed call from an answered one. The owner
    // is checked before showing is tried, so the reason about SDL does not appear either.
    EXPECT_EQ(MessageBoxA(window, "text", "caption", MB_OK), 0); // no such owner
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "compat: MessageBoxA: no such owner window\n");
}

// Every refusal says which call refused and why, one line each on standard
// error; where SDL refused, with SDL's own words after compat's.
struct Refusal {
    const char* name;
    // Makes the call and returns true if it gave its own failure value. The comparison sits in
    // each entry because that value differs in type: an atom, a BOOL or a handle. The lambdas
    // capture nothing, so they convert to plain function pointers.
    bool (*refuses)();
    // The complete expected output, line feed included.
    const char* line;
};

const Refusal Refusals[] = {
    {"NoClass", [] { return RegisterClassA(NULL) == 0; },
     "compat: RegisterClassA: no class given\n"},
    {"NoProcedure",
     [] {
         // Starts from a class that would register and removes just the procedure, so only one
         // reason can be reported.
         WNDCLASSA windowClass = ClassNamed("NoProcedure");
         windowClass.lpfnWndProc = NULL;
         return RegisterClassA(&windowClass) == 0;
     },
     "compat: RegisterClassA: the class has no window procedure\n"},
    {"UnknownClass", [] { return UnregisterClassA("Nowhere", NULL) == FALSE; },
     "compat: UnregisterClassA: no such class\n"},
    {"UnknownModule", [] { return GetModuleHandleA("user32.dll") == NULL; },
     "compat: GetModuleHandleA: no module \"user32.dll\" is loaded\n"},
    {"UnknownWindow",
     [] { return DestroyWindow(reinterpret_cast<HWND>(uintptr_t{0x4321})) == FALSE; },
     "compat: DestroyWindow: no such window\n"},
    {"ScreenDc", [] { return GetDC(NULL) == NULL; },
     "compat: GetDC: the screen's device context is not offered\n"},
    {"UnknownContext",
     [] { return wglDeleteContext(reinterpret_cast<HGLRC>(uintptr_t{0x4329})) == FALSE; },
     "compat: wglDeleteContext: no such rendering context\n"},
    {"NoMessageRecord", [] { return PeekMessageA(NULL, NULL, 0, 0, PM_REMOVE) == FALSE; },
     "compat: PeekMessageA: no message record given\n"},
    {"NoMessageToTranslate", [] { return TranslateMessage(NULL) == FALSE; },
     "compat: TranslateMessage: no message given\n"},
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

TEST_P(RefusalTest, SaysWhichCallAndWhy) {
    ::testing::internal::CaptureStderr();
    // The output is compared whole afterwards, so a second line or a stray word fails the test
    // just as a missing reason does.
    EXPECT_TRUE(GetParam().refuses());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().line);
}

// Names each test after its entry, such as NoClass, instead of its index in the table.
std::string RefusalName(const ::testing::TestParamInfo<Refusal>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusalTest, ::testing::ValuesIn(Refusals), RefusalName);

TEST(NoScreen, AWindowRefusedForWantOfADisplaySaysSo) {
    const WNDCLASSA windowClass = ClassNamed("Unseen");
    // Registered before capturing starts, so that the captured text comes from the window creation
    // alone.
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CreateWindowExA(0, "Unseen", "Unseen", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, NULL,
                              NULL, GetModuleHandleA(NULL), NULL),
              nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Only the beginning is fixed; more text may follow on the line, so the final line feed is
    // checked separately.
    EXPECT_EQ(said.rfind("compat: CreateWindowExA: no display (neither DISPLAY nor "
                         "WAYLAND_DISPLAY is set)",
                         0),
              0u)
        << said;
    EXPECT_EQ(said.back(), '\n');
    EXPECT_TRUE(UnregisterClassA("Unseen", NULL));
}

TEST(Fonts, ADeletedFontIsGone) {
    // A negative height asks for characters 18 units high, not counting the internal leading that
    // a positive height would include.
    const HFONT font = CreateFontA(-18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                   FF_DONTCARE | DEFAULT_PITCH, "Times New Roman");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(DeleteObject(font));
    // The first deletion ended the handle's life, so it is now as unknown as an invented one.
    EXPECT_FALSE(DeleteObject(font));
}

// The calls return the new display count, which starts at 0: hiding takes one off and showing adds
// one, with no clamping at either side. Three hides and three shows bring it back to 0, so later
// tests find the count unchanged.
TEST(Cursor, CountsShowsAndHides) {
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_EQ(ShowCursor(FALSE), 0);
}

} // namespace
