// compat's core on the null side: the paths the core keeps beyond what the
// program passes (default sizes, the window's place, the other message
// boxes and default buttons, key flags, display frequencies and tests, the
// thread-message filter, the system commands), each checked against what Windows does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "compat/null/null.h"
#include "compat/windows.h"
#include "tests/compat/box_keys.h"

namespace {

// Messages that reach the tests' windows are kept in order of arrival, so a test can make a Win32
// call and then check what it sent. Record fills the list, NullSide empties it before each test,
// and a test empties it again just before the step it wants to see alone. Answers, keys and
// display modes are scripted through compat::null before the call that uses them, and its records
// are read back afterwards. That state outlives a test, which is why the fixture resets it and the
// last test checks StartAfresh.
struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// At namespace scope because a window procedure is a plain function and has no fixture object to
// reach.
std::vector<Sent> sent;

// The message is noted before it is passed on, so whatever DefWindowProcA sends in turn lands
// after the message that caused it.
LRESULT CALLBACK Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    sent.push_back(Sent{message, wParam, lParam});
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// Each test finds the class "Null" registered and no messages recorded. Windows a test leaves
// behind are destroyed for it, but contexts are not.
class NullSide : public ::testing::Test {
  protected:
    void SetUp() override {
        compat::null::ForgetAll();
        // Emptied after ForgetAll, so nothing Record hears up to this point counts for the new
        // test.
        sent.clear();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Record;
        windowClass.hInstance = GetModuleHandleA(NULL);
        windowClass.lpszClassName = "Null";
        // A fatal failure here makes gtest skip the test's body, though TearDown still runs.
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }
    void TearDown() override {
        // Windows go before their class: Windows will not unregister a class that still has a
        // window.
        for (HWND window : compat::null::Windows()) {
            DestroyWindow(window);
        }
        UnregisterClassA("Null", GetModuleHandleA(NULL));
        // No mode and no flags means back to the default mode, so a switch made by one test does
        // not reach the next.
        ChangeDisplaySettingsA(NULL, 0);
    }
    // WS_POPUP has no frame, so the size given is also the client size that WM_SIZE reports. The
    // window starts hidden, since WS_VISIBLE is not set, and tests that need it shown call
    // ShowWindow.
    HWND Make(int x, int y, int width, int height) {
        return CreateWindowExA(0, "Null", "null", WS_POPUP, x, y, width, height, NULL, NULL,
                               GetModuleHandleA(NULL), NULL);
    }
    // The lParam of the first message of that kind sent so far.
    static LPARAM FirstSent(UINT message) {
        // The earliest match wins, so a test that wants the effect of one call must clear the list
        // before making it.
        for (const Sent& s : sent) {
            if (s.message == message) {
                return s.lParam;
            }
        }
        // ADD_FAILURE records the failure and goes on. An ASSERT could not be used here, because
        // it returns without a value and this function must return one.
        ADD_FAILURE() << "no message " << message << " was sent";
        return -1;
    }
};

TEST_F(NullSide, DefaultSizeIs640By480AndTheDefaultPlaceTheCorner) {
    // With CW_USEDEFAULT as the width the height given is not read.
    const HWND window = Make(CW_USEDEFAULT, 0, CW_USEDEFAULT, 12345);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // The width is in the low word and the height in the high word: 480 * 65536 + 640 = 31457920.
    // The 12345 passed as height must not show up here.
    EXPECT_EQ(FirstSent(WM_SIZE), (480 << 16) | 640);
    EXPECT_EQ(FirstSent(WM_MOVE), 0);
}

TEST_F(NullSide, TheFirstShowingSendsTheSizeAndPlaceAsGiven) {
    const HWND window = Make(100, 50, 320, 200);
    ASSERT_NE(window, nullptr);
    // Drops what creation sent, so the size and place found below can only come from ShowWindow.
    sent.clear();
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(FirstSent(WM_SIZE), (200 << 16) | 320);
    // x is in the low word and y in the high word: 50 * 65536 + 100 = 3276900. Swapped words would
    // fail, as the two values differ.
    EXPECT_EQ(FirstSent(WM_MOVE), (50 << 16) | 100);
    EXPECT_EQ(compat::null::StateOf(window).clientWidth, 320);
}

TEST_F(NullSide, AResizeSendsTheNewSizeOnce) {
    const HWND window = Make(0, 0, 320, 200);
    ShowWindow(window, SW_SHOW);
    // The first showing sends a WM_SIZE of its own, which would spoil the count below.
    sent.clear();
    compat::null::Resize(window, 400, 300);
    compat::null::Resize(window, 400, 300); // no change: nothing sent
    // Fatal, because the lines below index the first element, which an empty list does not have.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(sent[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_EQ(sent[0].lParam, (300 << 16) | 400);
}

// `defaultButton` counts from 0, so MB_DEFBUTTON2 is expected as 1. It is checked apart from
// `answer`: an unscripted MB_YESNO shows button 0, Yes, as its default and still answers IDNO.
struct BoxCase {
    UINT type;
    int scripted;      // 0: none
    int defaultButton; // what the box shows as default
    int answer;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one NullSide already has.
class Boxes : public NullSide, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(Boxes, AnswerAndDefaultAsWindowsGivesThem) {
    const BoxCase& c = GetParam();
    if (c.scripted != 0) {
        // The script has to be in place before MessageBoxA, which returns with the answer already
        // taken.
        compat::null::AnswerNextBox(c.scripted);
    }
    EXPECT_EQ(MessageBoxA(NULL, "text", "caption", c.type), c.answer);
    ASSERT_EQ(compat::null::Boxes().size(), 1u);
    EXPECT_EQ(compat::null::Boxes()[0].defaultButton, c.defaultButton);
    EXPECT_EQ(compat::null::Boxes()[0].caption, "caption");
}

INSTANTIATE_TEST_SUITE_P(
    NullSide, Boxes,
    ::testing::Values(BoxCase{MB_RETRYCANCEL, 0, 0, IDCANCEL},
                      BoxCase{MB_RETRYCANCEL | MB_DEFBUTTON2, IDRETRY, 1, IDRETRY},
                      BoxCase{MB_YESNOCANCEL | MB_DEFBUTTON3, 0, 2, IDCANCEL},
                      BoxCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE, 2, IDIGNORE},
                      // A third default of a two-button box is the first.
                      BoxCase{MB_YESNO | MB_DEFBUTTON3, 0, 0, IDNO},
                      BoxCase{MB_OK, IDCANCEL, 0, IDOK})); // one button, one answer

// The keys a user types into a box, as the box takes them.
UINT VirtualKey(const std::string& word) {
    // "Close" is no key, but it travels in the same list, so a case can mix it with typing.
    // Shift+Tab is likewise a single entry rather than two.
    const struct {
        const char* word;
        UINT key;
    } named[] = {{"Enter", VK_RETURN},
                 {"Space", VK_SPACE},
                 {"Esc", VK_ESCAPE},
                 {"Tab", VK_TAB},
                 {"S-Tab", compat::null::WithShift(VK_TAB)},
                 {"Left", VK_LEFT},
                 {"Right", VK_RIGHT},
                 {"Up", VK_UP},
                 {"Down", VK_DOWN},
                 {"Close", compat::null::FrameClose}};
    for (const auto& each : named) {
        if (word == each.word) {
            return each.key;
        }
    }
    // The word must start with a capital: "Y" gives 0x59, the Y key, while "y" would give 0x79,
    // which is VK_F10. A name missing from the table also ends up here, reduced to its first
    // letter.
    return static_cast<UINT>(word[0]); // a letter: its virtual key is its capital
}

// Runs the shared key cases, the same table the terminal's box is tested with, so both ways of
// asking are held to the same answers.
class TypedBoxes : public NullSide, public ::testing::WithParamInterface<boxkeys::Case> {};

TEST_P(TypedBoxes, AnswerAsWindowsBoxesTakeTheKeys) {
    const boxkeys::Case& c = GetParam();
    // VirtualKey has no entry for "EOF" and would type the letter E instead.
    if (boxkeys::Uses(c, "EOF")) {
        GTEST_SKIP() << "a box has no end of input";
    }
    std::vector<UINT> keys;
    for (const std::string& word : boxkeys::Words(c.keys)) {
        keys.push_back(VirtualKey(word));
    }
    compat::null::TypeIntoNextBox(keys);
    EXPECT_EQ(MessageBoxA(NULL, "text", "caption", c.type), c.answer);
    ASSERT_EQ(compat::null::Boxes().size(), 1u);
    // The answer on record must agree with the one the caller got.
    EXPECT_EQ(compat::null::Boxes()[0].answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedBoxes, ::testing::ValuesIn(boxkeys::kCases), boxkeys::CaseName);

// A question takes no answer from Escape or its frame's close: keys that
// leave it up would leave the program waiting, so the test is wrong.
TEST_F(NullSide, KeysThatLeaveAQuestionUpEndTheTest) {
    // The statement runs in a child process, so the keys and the box it leaves do not touch this
    // one. Buttons count from 0: Escape and the frame's close leave the focus on Yes, and the
    // single Tab moves it to No, which is button 1.
    EXPECT_DEATH(
        {
            compat::null::TypeIntoNextBox({VK_ESCAPE, compat::null::FrameClose, VK_TAB});
            MessageBoxA(NULL, "text", "caption", MB_YESNO);
        },
        "the keys typed leave the box up, with the focus on button 1");
}

// MB_TYPEMASK sets all the button-set bits at once, which matches no set. 0 is MessageBoxA's
// failure value and no button's id, and the refused box must not be recorded either.
TEST_F(NullSide, ABoxOfNoKnownButtonSetIsRefused) {
    EXPECT_EQ(MessageBoxA(NULL, "text", "caption", MB_TYPEMASK), 0);
    EXPECT_TRUE(compat::null::Boxes().empty());
}

TEST_F(NullSide, KeyMessagesCarryTheExtendedAndAltBits) {
    const HWND window = Make(0, 0, 64, 64);
    // Bits 24 and 29 of a key message's lParam are the extended-key flag and the Alt flag. The 1
    // is an LPARAM so that the shift is done in that type.
    constexpr LPARAM Extended = LPARAM{1} << 24;
    constexpr LPARAM Alt = LPARAM{1} << 29;
    compat::null::PressKey(window, VK_END, true, false, true);
    compat::null::PressKey(window, VK_RETURN, true);
    // Alt goes down after the second press is queued but before any message is read. The second
    // message must still come out without the Alt bit, so the flags belong to the moment of the
    // press, not of the read.
    compat::null::HoldKey(VK_MENU, true);
    compat::null::PressKey(window, VK_RETURN, true);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(msg.lParam & (Extended | Alt), Extended);
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.lParam & (Extended | Alt), 0);
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(msg.lParam & (Extended | Alt), Alt);
    // Alt+Enter types its character as a system character.
    EXPECT_TRUE(TranslateMessage(&msg));
    // TranslateMessage puts the character in the queue as a message of its own, so it takes
    // another peek to see it.
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSCHAR));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('\r'));
}

// `fields` says which of the numbers the request means. `frequency` counts only with
// DM_DISPLAYFREQUENCY, and the rows without that flag leave it 0.
struct ModeCase {
    DWORD fields;
    DWORD width;
    DWORD height;
    DWORD bits;
    DWORD frequency;
    DWORD flags;
    LONG result;
    bool switched;
};

class Modes : public NullSide, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, ARequestIsGrantedOnlyWhereTheTableOffersIt) {
    const ModeCase& c = GetParam();
    // The first mode offered becomes the current one, which is why an unswitched display is
    // expected to be 1280 wide.
    compat::null::OfferDisplayModes({{1280, 1024, 32, 75}, {640, 480, 16, 60}});
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmFields = c.fields;
    mode.dmPelsWidth = c.width;
    mode.dmPelsHeight = c.height;
    mode.dmBitsPerPel = c.bits;
    mode.dmDisplayFrequency = c.frequency;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, c.flags), c.result);
    EXPECT_EQ(compat::null::DisplayModeSwitched(), c.switched);
    // The two offered modes differ in width, so the width alone tells which one is in force.
    EXPECT_EQ(compat::null::CurrentDisplayMode().width, c.switched ? 640u : 1280u);
}

constexpr DWORD Size = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
// One offered mode has to match as a whole. 640x480 at 32 bits is refused although 32 bits is
// offered at 1280x1024, and 640x480 at 75 Hz is refused although the other mode has 75.
INSTANTIATE_TEST_SUITE_P(
    NullSide, Modes,
    ::testing::Values(ModeCase{Size, 640, 480, 16, 0, CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL, true},
                      ModeCase{Size, 640, 480, 32, 0, CDS_FULLSCREEN, DISP_CHANGE_BADMODE, false},
                      ModeCase{Size | DM_DISPLAYFREQUENCY, 640, 480, 16, 60, CDS_FULLSCREEN,
                               DISP_CHANGE_SUCCESSFUL, true},
                      ModeCase{Size | DM_DISPLAYFREQUENCY, 640, 480, 16, 75, CDS_FULLSCREEN,
                               DISP_CHANGE_BADMODE, false},
                      // CDS_TEST asks only.
                      ModeCase{Size, 640, 480, 16, 0, CDS_TEST, DISP_CHANGE_SUCCESSFUL, false},
                      ModeCase{Size, 800, 600, 16, 0, CDS_TEST, DISP_CHANGE_BADMODE, false}));

TEST_F(NullSide, TheMinusOneFilterTakesOnlyThreadMessages) {
    const HWND window = Make(0, 0, 64, 64);
    // The window's message is posted first and marked 1, so a filter that let it through would
    // return it ahead of the thread's message, marked 2.
    compat::null::Post(window, WM_CLOSE, 1, 0);
    compat::null::Post(NULL, WM_CLOSE, 2, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_FALSE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    // The window's message is still there: the filter passed over it without removing it.
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
}

TEST_F(NullSide, AMessageForNoWindowIsDispatchedToNone) {
    const HWND window = Make(0, 0, 64, 64);
    ASSERT_NE(window, nullptr);
    // Creation may have sent messages, and the check below needs the list to hold only what the
    // dispatch causes.
    sent.clear();
    const MSG msg = {NULL, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_TRUE(sent.empty());
}

// An empty `expected` means the command must send neither message. The steps share one window, so
// each starts from the state the one before left, and their order matters.
struct CommandStep {
    WPARAM command;
    bool minimizedAfter;
    std::vector<Sent> expected; // the WM_ACTIVATE and WM_SIZE it sends, in order
};

TEST_F(NullSide, TheSystemCommandsMinimiseAndRestoreOnce) {
    const HWND window = Make(0, 0, 64, 48);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // 48 * 65536 + 64 = 3145792, the size WM_SIZE must report again once the window is restored.
    const LPARAM size = (48 << 16) | 64;
    // Minimising deactivates first and then sends the size; restoring sends the size first and
    // then activates. The 1 in the high word of the first WM_ACTIVATE says the window is
    // minimised. A repeated command finds nothing to change and sends neither.
    const CommandStep steps[] = {
        {SC_MINIMIZE,
         true,
         {{WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0}, {WM_SIZE, SIZE_MINIMIZED, 0}}},
        {SC_MINIMIZE, true, {}},
        {SC_MAXIMIZE, true, {}}, // no frame to maximise
        {SC_RESTORE, false, {{WM_SIZE, SIZE_RESTORED, size}, {WM_ACTIVATE, WA_ACTIVE, 0}}},
        {SC_RESTORE, false, {}},
        {SC_MAXIMIZE, false, {}},
    };
    for (const CommandStep& step : steps) {
        sent.clear();
        const MSG command = {window, WM_SYSCOMMAND, step.command, 0, 0, {0, 0}};
        // Dispatching calls Record, which hands the command to DefWindowProcA, and that is where
        // it is carried out. The list therefore also holds the WM_SYSCOMMAND itself, which the
        // loop below leaves out.
        DispatchMessageA(&command);
        std::vector<Sent> seen;
        for (const Sent& s : sent) {
            if (s.message == WM_ACTIVATE || s.message == WM_SIZE) {
                // The lParam of WM_ACTIVATE names the other window involved, which is not under
                // test, so it is set to 0 to match the table.
                seen.push_back(Sent{s.message, s.wParam, s.message == WM_SIZE ? s.lParam : 0});
            }
        }
        // Fatal, since the loop below indexes both lists with the same counter.
        ASSERT_EQ(seen.size(), step.expected.size()) << step.command;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].message, step.expected[i].message) << step.command << " " << i;
            EXPECT_EQ(seen[i].wParam, step.expected[i].wParam) << step.command << " " << i;
            EXPECT_EQ(seen[i].lParam, step.expected[i].lParam) << step.command << " " << i;
        }
        EXPECT_EQ(compat::null::StateOf(window).minimized, step.minimizedAfter) << step.command;
    }
}

TEST_F(NullSide, ShowWindowRestoresAMinimisedWindow) {
    for (const int command : {SW_RESTORE, SW_SHOWNORMAL}) {
        const HWND window = Make(0, 0, 64, 48);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        compat::null::Minimize(window);
        ASSERT_TRUE(compat::null::StateOf(window).minimized);
        // The first showing and the minimising send sizes too; without this, FirstSent would find
        // one of those instead of the restored size.
        sent.clear();
        ShowWindow(window, command);
        EXPECT_FALSE(compat::null::StateOf(window).minimized) << command;
        EXPECT_EQ(FirstSent(WM_SIZE), (48 << 16) | 64) << command;
        // Destroyed here so that the second command is tried with no window left from the first.
        DestroyWindow(window);
    }
}

// Windows presents a swap only for a context current on the window's DC and
// fails it otherwise: a program that swaps before wglMakeCurrent, or after
// releasing or deleting its context, shows nothing. Each step below changes
// the contexts, then swaps on `window`.
TEST_F(NullSide, ASwapNeedsAContextCurrentOnTheWindow) {
    const HWND window = Make(0, 0, 320, 200);
    const HWND other = Make(0, 0, 320, 200);
    const HDC dc = GetDC(window);
    const HDC otherDc = GetDC(other);
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    // The other window gets its format and context before the steps begin, so the step that makes
    // that context current fails only if wglMakeCurrent does.
    ASSERT_TRUE(SetPixelFormat(otherDc, 1, &format));
    const HGLRC otherContext = wglCreateContext(otherDc);
    ASSERT_NE(otherContext, nullptr);
    HGLRC context = NULL;

    // `change` is a std::function because the steps capture the test's locals, which a plain
    // function pointer cannot carry.
    struct Step {
        const char* name;
        std::function<void()> change;
        BOOL swapped;
    };
    // Each step builds on those before it: the third fills `context`, which the later ones use
    // through the reference they capture. An ASSERT inside a step leaves only that lambda, so the
    // loop still goes on to the swap.
    const Step steps[] = {
        {"no pixel format yet", [] {}, FALSE},
        {"a pixel format, no context", [&] { ASSERT_TRUE(SetPixelFormat(dc, 1, &format)); }, FALSE},
        {"a context, not made current",
         [&] {
             context = wglCreateContext(dc);
             ASSERT_NE(context, nullptr);
         },
         FALSE},
        {"another window's context current",
         [&] { ASSERT_TRUE(wglMakeCurrent(otherDc, otherContext)); }, FALSE},
        {"its context current", [&] { ASSERT_TRUE(wglMakeCurrent(dc, context)); }, TRUE},
        {"the context released", [&] { ASSERT_TRUE(wglMakeCurrent(NULL, NULL)); }, FALSE},
        {"current again", [&] { ASSERT_TRUE(wglMakeCurrent(dc, context)); }, TRUE},
        {"the context deleted", [&] { ASSERT_TRUE(wglDeleteContext(context)); }, FALSE},
    };
    int presented = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Run before the capture starts, so anything the change itself prints is kept out of the
        // text compared below.
        step.change();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SwapBuffers(dc), step.swapped);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  step.swapped ? ""
                               : "compat: SwapBuffers: no rendering context is current on the "
                                 "window\n");
        presented += step.swapped ? 1 : 0;
        // The count rises only on a granted swap: 0 through the first four steps, 1 once the
        // window's own context is current, still 1 after the release, then 2, and 2 after the
        // deletion.
        EXPECT_EQ(compat::null::SwapCount(window), presented);
        EXPECT_EQ(compat::null::SwapCount(other), 0);
    }
    // The steps delete only `context`, and TearDown destroys windows without deleting contexts, so
    // this one is deleted here.
    EXPECT_TRUE(wglDeleteContext(otherContext));
}

// What the program leaves, and what a test scripted, all gone at once: the
// next test finds compat as a new process would.
std::vector<UINT> destroyed;

// Keeps only WM_DESTROY, so the size of `destroyed` is the number of windows that were told of
// their end.
LRESULT CALLBACK RecordDestroy(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        destroyed.push_back(message);
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// A plain TEST without NullSide, so no fixture tidies up before or after. It first leaves
// something of each kind behind: a window, a current context, queued messages, a hidden cursor, a
// switched mode, a held key and a scripted answer.
TEST(StartAfresh, LeavesWhatANewProcessFinds) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecordDestroy;
    windowClass.lpszClassName = "Left";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    const HWND left = CreateWindowExA(0, "Left", "left", WS_POPUP, 0, 0, 320, 200, NULL, NULL,
                                      GetModuleHandleA(NULL), NULL);
    ASSERT_NE(left, nullptr);
    ShowWindow(left, SW_SHOW);
    const HDC dc = GetDC(left);
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.iPixelType = PFD_TYPE_RGBA;
    ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format));
    const HGLRC context = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    compat::null::Post(left, WM_PAINT, 0, 0);
    // With the WM_PAINT above, the queue now holds both a window's message and a pending quit, and
    // neither may survive.
    PostQuitMessage(3);
    ShowCursor(FALSE);
    ShowCursor(FALSE);
    compat::null::OfferDisplayModes({{1280, 1024, 32, 75}, {640, 480, 16, 60}});
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    mode.dmPelsWidth = 640;
    mode.dmPelsHeight = 480;
    mode.dmBitsPerPel = 16;
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    compat::null::HoldKey(VK_CONTROL, true);
    compat::null::AnswerNextBox(IDYES);
    // Emptied right before the call, so the one WM_DESTROY counted can only come from StartAfresh.
    destroyed.clear();

    compat::null::StartAfresh();

    EXPECT_EQ(destroyed.size(), 1u) << "the window was not destroyed as Windows destroys one";
    EXPECT_TRUE(compat::null::Windows().empty());
    EXPECT_EQ(compat::null::LiveObjectCount(), 0);
    EXPECT_EQ(compat::null::ClassCount(), 0);
    EXPECT_EQ(compat::null::CurrentContext(), nullptr);
    EXPECT_EQ(compat::null::ActiveWindow(), nullptr);
    EXPECT_EQ(compat::null::FocusWindow(), nullptr);
    MSG msg = {};
    // No window or range filter, so either a leftover posted message or the quit would be found.
    EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) << "message " << msg.message << " left";
    EXPECT_EQ(compat::null::CursorCount(), 0);
    EXPECT_FALSE(compat::null::DisplayModeSwitched());
    // The table's own first mode again, not the one the test offered.
    const compat::null::DisplayMode desktop = compat::null::CurrentDisplayMode();
    // Neither width offered above is 1024, so a leftover table or a leftover switch would both
    // show here.
    EXPECT_EQ(desktop.width, 1024u);
    EXPECT_EQ(desktop.height, 768u);
    EXPECT_EQ(desktop.bits, 32u);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    // The scripted Yes is forgotten: a question takes Escape's answer.
    EXPECT_EQ(MessageBoxA(NULL, "Really?", "Question", MB_YESNO), IDNO);
    EXPECT_EQ(compat::null::Boxes().size(), 1u);

    // A handle from before names nothing, and the class registers anew.
    EXPECT_FALSE(compat::null::StateOf(left).exists);
    // A name can be registered only once, so this would return 0 if the old class were still
    // there.
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    const HWND next = CreateWindowExA(0, "Left", "next", WS_POPUP, 0, 0, 320, 200, NULL, NULL,
                                      GetModuleHandleA(NULL), NULL);
    EXPECT_NE(next, nullptr);
    // The new window must not reuse the old handle, or a stale copy of `left` would suddenly name
    // a live window.
    EXPECT_NE(next, left);
    // Clears away the second class and window, as there is no TearDown to do it.
    compat::null::StartAfresh();
}

} // namespace
