/*
 * Checks how the display window is opened, closed and resized, by running the real functions
 * against recording fakes of Win32, WGL and OpenGL and then reading the log of calls they left.
 * Each test starts from the state the fixture resets, may tell a fake to fail a call or to answer
 * a message box, and then calls OpenDisplayWindow, CloseDisplayWindow or ResizeViewport. The
 * helpers turn the log and the recorded boxes into plain strings and number lists, so that order
 * and arguments are compared exactly. Parameterised suites run the same checks over the failing
 * steps of an open, the failing steps of a close, both display modes and several sizes.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "platform/text.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"
#include "tests/fakes/recording_windows.h"

namespace {

const char Title[] = "Orvexa by Tamsworth";
const char Question[] = "The Requested Fullscreen Mode Is Not Supported By\n"
                        "Your Video Card. Use Windowed Mode Instead?";

// The styles are held as doubles because the log keeps call arguments as doubles, so they can
// stand in the same expected lists as sizes and handles.
constexpr double WindowedExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
constexpr double WindowedStyle = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr double PopupStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// Boxes as one readable line each: caption, text, flags, and whether it had an owner.
std::vector<std::string> Boxes() {
    // A failed window creation reads "ERROR: Window Creation Error. [0x30]". The " owned" suffix
    // is added only for a box with an owner, so comparing with a line that lacks it also proves
    // that the box had none.
    std::vector<std::string> out;
    for (const compat::null::Box& box : compat::null::Boxes()) {
        char flags[16];
        std::snprintf(flags, sizeof flags, "0x%X", box.type);
        out.push_back(box.caption + ": " + box.text + " [" + flags + "]" +
                      (box.owner != nullptr ? " owned" : ""));
    }
    return out;
}

// Caption and flags shared by the boxes that a failed open shows. The teardown comes before the
// box, and the line has no " owned" suffix, so a box tied to a window would not match.
std::string OpenBox(const std::string& text) {
    return "ERROR: " + text + " [0x30]";
}
std::string ShutdownBox(const std::string& text) {
    return "SHUTDOWN ERROR: " + text + " [0x40]";
}

// Call names from `first` on, without the default processing of the messages
// the system sends while windows come and go.
std::vector<std::string> NamesFrom(size_t first) {
    std::vector<std::string> out;
    for (size_t i = first; i < CallLog().size(); ++i) {
        // Default processing depends on which messages the system happens to send, so leaving it
        // in would tie the expected sequences to message traffic rather than to the display's own
        // steps.
        if (CallLog()[i].name != "DefWindowProcA") {
            out.push_back(CallLog()[i].name);
        }
    }
    return out;
}

// Safe looks into the log, so a missing call fails an expectation instead of
// reading past the end.
std::vector<double> ArgsAt(size_t index) {
    return index < CallLog().size() ? CallLog()[index].args : std::vector<double>{};
}
std::string NameAt(size_t index) {
    return index < CallLog().size() ? CallLog()[index].name : "(none)";
}
// The nth call is counted from 0, so after an open and a close, 0 is the open's call and 1 the
// close's. A missing call gives an empty list, which fails any comparison with a list that has
// values.
std::vector<double> ArgsOf(const std::string& name, size_t nth = 0) {
    const std::vector<RecordedCall> calls = CallsNamed(name);
    return nth < calls.size() ? calls[nth].args : std::vector<double>{};
}
std::string TextOf(const std::string& name) {
    const std::vector<RecordedCall> calls = CallsNamed(name);
    return calls.empty() ? "(none)" : calls[0].text;
}

// Index of the nth (0-based) call of `name`, or the log size if there is none.
size_t IndexOf(const std::string& name, int nth = 0) {
    for (size_t i = 0; i < CallLog().size(); ++i) {
        // The count drops only on a matching name, because && skips nth-- otherwise. With nth = 1
        // the first match compares 1 with 0 and leaves 0, and the second match returns its index.
        if (CallLog()[i].name == name && nth-- == 0) {
            return i;
        }
    }
    return CallLog().size();
}

// Returns the log size when the name never occurs, as IndexOf does, so callers can test for a
// missing call with one comparison.
size_t LastIndexOf(const std::string& name) {
    size_t found = CallLog().size();
    for (size_t i = 0; i < CallLog().size(); ++i) {
        if (CallLog()[i].name == name) {
            found = i;
        }
    }
    return found;
}

// The modelview matrix is the current one and nothing has changed it since
// it was loaded with the identity.
void ExpectModelviewIdentity() {
    // Starts from the last glMatrixMode, since that call decides which matrix the later ones act
    // on. A glLoadIdentity after it sets the flag and a later glTranslatef clears it, so the order
    // of the two matters and not just their presence.
    const std::vector<RecordedCall>& log = CallLog();
    const size_t mode = LastIndexOf("glMatrixMode");
    // Without any glMatrixMode the index equals the log size, and the assertion leaves the helper
    // before the log is read out of range.
    ASSERT_LT(mode, log.size());
    EXPECT_EQ(log[mode].args, std::vector<double>{GL_MODELVIEW});
    bool identity = false;
    for (size_t i = mode + 1; i < log.size(); ++i) {
        if (log[i].name == "glLoadIdentity") {
            identity = true;
        } else if (log[i].name == "glTranslatef") {
            identity = false;
        }
    }
    EXPECT_TRUE(identity);
}

// Nothing of the display is left: no window, DC, context, class or glyph list.
void ExpectNothingLeft() {
    // Checks both sides: the fakes must hold no object, class, glyph list or current context, and
    // the program's own handles must be null, so that a later close does not release them again.
    EXPECT_EQ(compat::null::LiveObjectCount(), 0);
    EXPECT_EQ(compat::null::ClassCount(), 0);
    EXPECT_TRUE(FakeGl().lists.empty());
    EXPECT_EQ(compat::null::CurrentContext(), nullptr);
    EXPECT_EQ(DisplayWindow.hWnd, nullptr);
    EXPECT_EQ(DisplayWindow.hDC, nullptr);
    EXPECT_EQ(DisplayWindow.hRC, nullptr);
}

class Display : public ::testing::Test {
  protected:
    // The fakes and the program's display and text state outlive a single test, so they are all
    // reset here; a glyph list or handle left over from one test would change the counts and call
    // sequences of the next.
    void SetUp() override {
        ResetRecordingWindows();
        ResetFakeGl();
        ClearCallLog();
        ResetDisplayState();
        ResetTextState();
        // The window class must get the real window procedure, because the first viewport setup of
        // an open comes from WM_SIZE being handled there.
        displayWindowProc = WindowProc;
    }
};

TEST_F(Display, WindowedOpenRegistersTheClassAndMakesAnExact600x400ClientArea) {
    ASSERT_TRUE(OpenDisplayWindow(Title, 600, 400, 24, false));

    const WNDCLASSA* windowClass = compat::null::ClassNamed("OpenGL");
    ASSERT_NE(windowClass, nullptr);
    EXPECT_EQ(TextOf("RegisterClassA"), "OpenGL");
    EXPECT_EQ(windowClass->style, 0x23u);
    EXPECT_EQ(windowClass->lpfnWndProc, &WindowProc);
    EXPECT_EQ(windowClass->cbClsExtra, 0);
    EXPECT_EQ(windowClass->cbWndExtra, 0);
    EXPECT_EQ(windowClass->hInstance, compat::null::Instance());
    EXPECT_EQ(windowClass->hbrBackground, nullptr);
    EXPECT_EQ(ArgsOf("LoadIconA"), (std::vector<double>{0, 32517}));
    EXPECT_EQ(ArgsOf("LoadCursorA"), (std::vector<double>{0, 32512}));
    EXPECT_EQ(windowClass->hIcon, LoadIconA(nullptr, IDI_WINLOGO));
    EXPECT_EQ(windowClass->hCursor, LoadCursorA(nullptr, IDC_ARROW));
    // The open must also store the instance, since the close passes it to UnregisterClassA.
    EXPECT_EQ(DisplayWindow.hInstance, compat::null::Instance());

    EXPECT_EQ(ArgsOf("AdjustWindowRectEx"),
              (std::vector<double>{0, 0, 600, 400, WS_OVERLAPPEDWINDOW, FALSE, WindowedExStyle}));
    const CreateWindowCall& create = LastCreateWindow();
    EXPECT_EQ(create.exStyle, WindowedExStyle);
    EXPECT_EQ(create.className, "OpenGL");
    EXPECT_EQ(create.title, Title);
    EXPECT_EQ(create.style, WindowedStyle);
    // compat draws no frame: the outer size AdjustWindowRectEx gives is the client size.
    EXPECT_EQ(create.width, 600);
    EXPECT_EQ(create.height, 400);
    EXPECT_EQ(create.parent, nullptr);
    EXPECT_EQ(create.menu, nullptr);
    EXPECT_EQ(create.instance, compat::null::Instance());
    EXPECT_EQ(create.param, nullptr);
    const compat::null::WindowState window = compat::null::StateOf(DisplayWindow.hWnd);
    ASSERT_TRUE(window.exists);
    EXPECT_EQ(window.position.x, 0);
    EXPECT_EQ(window.position.y, 0);
    EXPECT_EQ(window.clientWidth, 600);
    EXPECT_EQ(window.clientHeight, 400);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(compat::null::ActiveWindow(), DisplayWindow.hWnd);
    EXPECT_EQ(compat::null::FocusWindow(), DisplayWindow.hWnd);

    // RGBA, double-buffered on a window, 24 colour and 16 depth bits, the rest 0.
    const std::vector<double> descriptor = {40, 1, 0x25, 0, 24, 0,  0, 0, 0, 0, 0, 0, 0,
                                            0,  0, 0,    0, 0,  16, 0, 0, 0, 0, 0, 0, 0};
    // The log holds the device context first and then the descriptor's 26 values in field order.
    // The fifth, 24, is the colour depth passed to the open.
    std::vector<double> choose = {Arg(DisplayWindow.hDC)};
    choose.insert(choose.end(), descriptor.begin(), descriptor.end());
    EXPECT_EQ(ArgsOf("ChoosePixelFormat"), choose);
    // compat offers one pixel format, numbered 1.
    std::vector<double> set = {Arg(DisplayWindow.hDC), 1};
    set.insert(set.end(), descriptor.begin(), descriptor.end());
    EXPECT_EQ(ArgsOf("SetPixelFormat"), set);

    EXPECT_EQ(ArgsOf("GetDC"), std::vector<double>{Arg(DisplayWindow.hWnd)});
    EXPECT_EQ(ArgsOf("wglCreateContext"), std::vector<double>{Arg(DisplayWindow.hDC)});
    EXPECT_EQ(ArgsOf("wglMakeCurrent"),
              (std::vector<double>{Arg(DisplayWindow.hDC), Arg(DisplayWindow.hRC)}));
    // Asks the fake which context is current, besides checking the arguments, so a call that was
    // made but had no effect would be noticed.
    EXPECT_EQ(compat::null::CurrentContext(), DisplayWindow.hRC);
    EXPECT_EQ(compat::null::CurrentDc(), DisplayWindow.hDC);
    EXPECT_EQ(ArgsOf("ShowWindow"), (std::vector<double>{Arg(DisplayWindow.hWnd), SW_SHOW}));
    EXPECT_EQ(ArgsOf("glShadeModel"), std::vector<double>{GL_SMOOTH});
    EXPECT_EQ(ArgsOf("glClearColor"), (std::vector<double>{0, 0, 0, 0.5}));
    EXPECT_TRUE(CallsNamed("ChangeDisplaySettingsA").empty());
    EXPECT_TRUE(CallsNamed("ShowCursor").empty());
    EXPECT_TRUE(compat::null::Boxes().empty());
    EXPECT_FALSE(DisplayWindow.fullscreen);

    // The viewport comes once from the window's first WM_SIZE and once from the open.
    const std::vector<std::string> viewport = {"glViewport",     "glMatrixMode", "glLoadIdentity",
                                               "gluPerspective", "glMatrixMode", "glLoadIdentity"};
    // The first viewport group sits between ShowWindow and SetForegroundWindow because showing the
    // window delivers WM_SIZE at once. The second follows SetFocus and is the open's own.
    std::vector<std::string> expected = {
        "GetModuleHandleA",   "LoadIconA",        "LoadCursorA",    "RegisterClassA",
        "AdjustWindowRectEx", "CreateWindowExA",  "GetDC",          "ChoosePixelFormat",
        "SetPixelFormat",     "wglCreateContext", "wglMakeCurrent", "ShowWindow"};
    expected.insert(expected.end(), viewport.begin(), viewport.end());
    expected.insert(expected.end(), {"SetForegroundWindow", "SetFocus"});
    expected.insert(expected.end(), viewport.begin(), viewport.end());
    expected.insert(expected.end(), {"glShadeModel", "glClearColor", "glGenLists"});
    std::vector<std::string> names = NamesFrom(0);
    // Only the calls up to glGenLists are compared; those that fill the lists, such as
    // wglUseFontBitmapsA, come later and are cut off. Taking the smaller size keeps resize from
    // padding a short log with empty names.
    names.resize(std::min(names.size(), expected.size()));
    EXPECT_EQ(names, expected);
    for (const RecordedCall& call : CallsNamed("glViewport")) {
        EXPECT_EQ(call.args, (std::vector<double>{0, 0, 600, 400}));
    }
    ExpectModelviewIdentity();
}

// Display lists belong to a GL context, so they can be made only once a context is current and
// must be deleted while it still is. The test checks both ends by comparing positions in the log.
TEST_F(Display, GlyphListsAreBuiltInTheCurrentContextAndFreedBeforeItIsReleased) {
    ASSERT_TRUE(OpenDisplayWindow(Title, 600, 400, 16, false));
    const HDC hDC = DisplayWindow.hDC;
    const size_t made = IndexOf("glGenLists");
    ASSERT_LT(made, CallLog().size());
    EXPECT_GT(made, IndexOf("wglMakeCurrent"));
    ASSERT_FALSE(CallsNamed("wglUseFontBitmapsA").empty());
    EXPECT_EQ(ArgsOf("wglUseFontBitmapsA").at(0), Arg(hDC));
    EXPECT_EQ(FakeGl().lists.size(), 96u);

    CloseDisplayWindow();
    const size_t freed = IndexOf("glDeleteLists");
    // Index 1 is the second wglMakeCurrent, the one by which the close lets the context go. If
    // glDeleteLists were missing, its index would be the log size and the comparison would fail.
    EXPECT_LT(freed, IndexOf("wglMakeCurrent", 1));
    EXPECT_EQ(ArgsOf("glDeleteLists"), (std::vector<double>{double(fontBase), 96}));
    EXPECT_TRUE(compat::null::Boxes().empty());
    ExpectNothingLeft();
}

// One step of the open that is made to fail, with the text of the box it must show and the release
// calls it must cause. The teardown covers only what was acquired before that step.
struct OpenFailure {
    const char* call;
    bool fullscreen;
    const char* text;
    std::vector<std::string> teardown; // the close's calls before the box
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failing case would be shown as raw bytes.
void PrintTo(const OpenFailure& failure, std::ostream* out) {
    *out << failure.call << (failure.fullscreen ? " full screen" : "");
}

class DisplayOpenFailure : public Display, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(DisplayOpenFailure, ReportsAfterTheTeardownAndReturnsFalse) {
    const OpenFailure& failure = GetParam();
    // Has to be set before the open, which runs all of its steps in a single call.
    FailCall(failure.call, 1);
    EXPECT_FALSE(OpenDisplayWindow(Title, 640, 480, 16, failure.fullscreen));

    std::vector<std::string> expected = failure.teardown;
    expected.push_back("MessageBoxA");
    // Slicing the log just after the failing call shows that no further setup step was tried, that
    // the teardown ran in order, and that the box came last.
    EXPECT_EQ(NamesFrom(IndexOf(failure.call) + 1), expected);
    EXPECT_EQ(Boxes(), std::vector<std::string>{OpenBox(failure.text)});
    EXPECT_EQ(compat::null::LiveObjectCount(), 0);
    // These two matter for the full-screen row, where the mode was switched and the cursor hidden
    // before GetDC failed; both have to be undone.
    EXPECT_EQ(compat::null::CursorCount(), 0);
    EXPECT_FALSE(compat::null::DisplayModeSwitched());
    // Glyph lists are made after the last step that can fail here, so there are none to delete.
    EXPECT_TRUE(CallsNamed("glDeleteLists").empty());
    EXPECT_EQ(DisplayWindow.hWnd, nullptr);
    EXPECT_EQ(DisplayWindow.hDC, nullptr);
    EXPECT_EQ(DisplayWindow.hRC, nullptr);
    // Only a failed registration leaves the class alone: there is none to remove.
    EXPECT_EQ(compat::null::ClassCount(), 0);
}

// The full release order, in reverse of acquisition: the context is made not current before it is
// deleted, the DC goes back while its window exists, and the class goes last because a class with
// a live window cannot be unregistered.
const std::vector<std::string> ReleaseAll = {"wglMakeCurrent", "wglDeleteContext", "ReleaseDC",
                                             "DestroyWindow", "UnregisterClassA"};

// The teardown grows down the list as more has been acquired. A failed wglCreateContext still
// releases only the DC, window and class, since no context exists yet; a failed wglMakeCurrent is
// the first to need the whole of ReleaseAll.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, DisplayOpenFailure,
    ::testing::Values(
        OpenFailure{"RegisterClassA", false, "Failed To Register The Window Class.", {}},
        OpenFailure{"CreateWindowExA", false, "Window Creation Error.", {"UnregisterClassA"}},
        OpenFailure{"GetDC",
                    false,
                    "Can't Create A GL Device Context.",
                    {"DestroyWindow", "UnregisterClassA"}},
        OpenFailure{"GetDC",
                    true,
                    "Can't Create A GL Device Context.",
                    {"ChangeDisplaySettingsA", "ShowCursor", "DestroyWindow", "UnregisterClassA"}},
        OpenFailure{"ChoosePixelFormat",
                    false,
                    "Can't Find A Suitable PixelFormat.",
                    {"ReleaseDC", "DestroyWindow", "UnregisterClassA"}},
        OpenFailure{"SetPixelFormat",
                    false,
                    "Can't Set The PixelFormat.",
                    {"ReleaseDC", "DestroyWindow", "UnregisterClassA"}},
        OpenFailure{"wglCreateContext",
                    false,
                    "Can't Create A GL Rendering Context.",
                    {"ReleaseDC", "DestroyWindow", "UnregisterClassA"}},
        OpenFailure{"wglMakeCurrent", false, "Can't Activate The GL Rendering Context.",
                    ReleaseAll}),
    [](const ::testing::TestParamInfo<OpenFailure>& param) {
        // GetDC appears twice, windowed and full screen, and GoogleTest needs unique test names
        // within a suite, so the suffix tells them apart.
        return std::string(param.param.call) + (param.param.fullscreen ? "FullScreen" : "");
    });

TEST_F(Display, RefusedFullScreenAnsweredYesOpensAnOrdinaryWindow) {
    FailCall("ChangeDisplaySettingsA", 1);
    // The answer is queued beforehand because the box opens and is answered inside
    // OpenDisplayWindow.
    compat::null::AnswerNextBox(IDYES);
    ASSERT_TRUE(OpenDisplayWindow("Another Title", 640, 480, 16, true));

    EXPECT_EQ(CallsNamed("ChangeDisplaySettingsA").size(), 1u);
    ASSERT_EQ(compat::null::Boxes().size(), 1u);
    const compat::null::Box& box = compat::null::Boxes()[0];
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, Question);
    // The open was given "Another Title", yet the question carries the fixed caption: it does not
    // follow the title argument.
    EXPECT_EQ(box.caption, Title);
    EXPECT_EQ(box.type, unsigned(MB_YESNO | MB_ICONWARNING));
    // The flag must be cleared before the window is made, since it selects the windowed styles
    // checked below and later tells the close not to restore the display mode.
    EXPECT_FALSE(DisplayWindow.fullscreen);
    EXPECT_TRUE(CallsNamed("ShowCursor").empty());
    EXPECT_EQ(LastCreateWindow().style, WindowedStyle);
    EXPECT_EQ(LastCreateWindow().exStyle, WindowedExStyle);
    const compat::null::WindowState window = compat::null::StateOf(DisplayWindow.hWnd);
    ASSERT_TRUE(window.exists);
    EXPECT_EQ(window.clientWidth, 640);
    EXPECT_EQ(window.clientHeight, 480);
    ExpectModelviewIdentity();

    CloseDisplayWindow();
    // The display was never switched, so the close leaves it and the cursor alone.
    EXPECT_EQ(CallsNamed("ChangeDisplaySettingsA").size(), 1u);
    EXPECT_TRUE(CallsNamed("ShowCursor").empty());
    EXPECT_EQ(compat::null::Boxes().size(), 1u);
    ExpectNothingLeft();
}

// Answering no ends the open without the teardown that other failures run. The class stays
// registered and the full-screen flag stays set until the caller closes the display.
TEST_F(Display, RefusedFullScreenAnsweredNoEndsWithTheClassStillRegistered) {
    FailCall("ChangeDisplaySettingsA", 1);
    compat::null::AnswerNextBox(IDNO);
    EXPECT_FALSE(OpenDisplayWindow(Title, 640, 480, 16, true));

    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{"Orvexa by Tamsworth: " + std::string(Question) + " [0x34]",
                                        "ERROR: Program Will Now Close. [0x10]"}));
    EXPECT_EQ(CallNames().back(), "MessageBoxA");
    EXPECT_TRUE(CallsNamed("CreateWindowExA").empty());
    EXPECT_NE(compat::null::ClassNamed("OpenGL"), nullptr);
    EXPECT_TRUE(DisplayWindow.fullscreen);
    // Zero even though the class is still registered: classes are counted apart, by ClassCount.
    EXPECT_EQ(compat::null::LiveObjectCount(), 0);

    const size_t closeStart = CallLog().size();
    CloseDisplayWindow();
    // With null handles the close skips the context, DC and window steps. It still restores the
    // mode and the cursor, because it goes by the flag, which the refused open left set.
    EXPECT_EQ(NamesFrom(closeStart), (std::vector<std::string>{"ChangeDisplaySettingsA",
                                                               "ShowCursor", "UnregisterClassA"}));
    EXPECT_EQ(ArgsAt(closeStart), std::vector<double>{0}); // null mode, flags 0
    EXPECT_EQ(ArgsAt(closeStart + 1), std::vector<double>{TRUE});
    EXPECT_EQ(compat::null::Boxes().size(), 2u);
    EXPECT_EQ(compat::null::ClassCount(), 0);
}

TEST_F(Display, FullScreenOpenSwitchesTheModeHidesTheCursorAndTheCloseUndoesBoth) {
    ASSERT_TRUE(OpenDisplayWindow(Title, 640, 480, 16, true));

    EXPECT_EQ(ArgsOf("ChangeDisplaySettingsA"),
              (std::vector<double>{148, 0x1C0000, 640, 480, 16, CDS_FULLSCREEN}));
    EXPECT_TRUE(compat::null::DisplayModeSwitched());
    EXPECT_EQ(ArgsOf("ShowCursor"), std::vector<double>{FALSE});
    // ShowCursor moves a counter and the cursor is visible only while that is 0 or more, so one
    // hide from 0 gives -1 and the close needs exactly one show to balance it.
    EXPECT_EQ(compat::null::CursorCount(), -1);
    EXPECT_LT(IndexOf("ChangeDisplaySettingsA"), IndexOf("ShowCursor"));
    // The mode is switched and the cursor hidden before the window is sized and created, so the
    // window is made on the display in its new mode.
    EXPECT_LT(IndexOf("ShowCursor"), IndexOf("AdjustWindowRectEx"));
    EXPECT_EQ(ArgsOf("AdjustWindowRectEx"),
              (std::vector<double>{0, 0, 640, 480, WS_POPUP, FALSE, WS_EX_APPWINDOW}));
    const CreateWindowCall& create = LastCreateWindow();
    EXPECT_EQ(create.exStyle, WS_EX_APPWINDOW);
    EXPECT_EQ(create.style, PopupStyle);
    EXPECT_EQ(create.x, 0);
    EXPECT_EQ(create.y, 0);
    EXPECT_EQ(create.width, 640);
    EXPECT_EQ(create.height, 480);
    EXPECT_TRUE(DisplayWindow.fullscreen);
    EXPECT_TRUE(compat::null::Boxes().empty());
    ExpectModelviewIdentity();

    const size_t closeStart = CallLog().size();
    CloseDisplayWindow();
    // The lists go first, while the context is current. The display mode and cursor are restored
    // next, before the context, DC and window are released.
    EXPECT_EQ(NamesFrom(closeStart),
              (std::vector<std::string>{"glDeleteLists", "ChangeDisplaySettingsA", "ShowCursor",
                                        "wglMakeCurrent", "wglDeleteContext", "ReleaseDC",
                                        "DestroyWindow", "UnregisterClassA"}));
    EXPECT_EQ(ArgsOf("ChangeDisplaySettingsA", 1), std::vector<double>{0});
    EXPECT_EQ(ArgsOf("ShowCursor", 1), std::vector<double>{TRUE});
    EXPECT_FALSE(compat::null::DisplayModeSwitched());
    EXPECT_EQ(compat::null::CursorCount(), 0);
    EXPECT_TRUE(DisplayWindow.fullscreen); // a close never changes the mode flag
    EXPECT_TRUE(compat::null::Boxes().empty());
    ExpectNothingLeft();
}

// One release step that is made to fail, with every box the close must then show, in order. More
// than one box means that the failure made a later step fail too.
struct CloseFailure {
    const char* call;
    std::vector<std::string> boxes;
};

void PrintTo(const CloseFailure& failure, std::ostream* out) {
    *out << failure.call;
}

class DisplayCloseFailure : public Display, public ::testing::WithParamInterface<CloseFailure> {};

TEST_P(DisplayCloseFailure, ShowsItsBoxAndTheCloseGoesOn) {
    const CloseFailure& failure = GetParam();
    ASSERT_TRUE(OpenDisplayWindow(Title, 600, 400, 16, false));
    // The handles are copied before the close, which sets the stored ones to null whether or not
    // their release succeeds.
    const HWND hWnd = DisplayWindow.hWnd;
    const HDC hDC = DisplayWindow.hDC;
    const HGLRC hRC = DisplayWindow.hRC;
    const size_t closeStart = CallLog().size();
    // Set after the open, because the open calls wglMakeCurrent as well; set any earlier, it would
    // break the open instead of the close.
    FailCall(failure.call, 1); // the close's call
    CloseDisplayWindow();

    EXPECT_EQ(Boxes(), failure.boxes);
    // Every step ran, with the handles the open made, and each box follows its call.
    std::vector<std::string> names;
    for (const std::string& name : NamesFrom(closeStart)) {
        // Boxes are checked separately, and glDeleteLists comes before the steps that can fail
        // here, so what remains can be compared with ReleaseAll whichever step failed.
        if (name != "MessageBoxA" && name != "glDeleteLists") {
            names.push_back(name);
        }
    }
    EXPECT_EQ(names, ReleaseAll);
    // The last occurrence is used because wglMakeCurrent is also in the log from the open. If the
    // call were missing, the index would lie past the end and NameAt would give "(none)".
    EXPECT_EQ(NameAt(LastIndexOf(failure.call) + 1), "MessageBoxA");
    EXPECT_EQ(ArgsOf("wglMakeCurrent", 1), (std::vector<double>{0, 0}));
    EXPECT_EQ(ArgsOf("wglDeleteContext"), std::vector<double>{Arg(hRC)});
    EXPECT_EQ(ArgsOf("ReleaseDC"), (std::vector<double>{Arg(hWnd), Arg(hDC)}));
    EXPECT_EQ(ArgsOf("DestroyWindow"), std::vector<double>{Arg(hWnd)});
    EXPECT_EQ(TextOf("UnregisterClassA"), "OpenGL");
    EXPECT_EQ(ArgsOf("UnregisterClassA"), std::vector<double>{Arg(compat::null::Instance())});
    // Cleared even when their release failed.
    EXPECT_EQ(DisplayWindow.hWnd, nullptr);
    EXPECT_EQ(DisplayWindow.hDC, nullptr);
    EXPECT_EQ(DisplayWindow.hRC, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, DisplayCloseFailure,
    ::testing::Values(
        CloseFailure{"wglMakeCurrent", {ShutdownBox("Release Of DC And RC Failed.")}},
        CloseFailure{"wglDeleteContext", {ShutdownBox("Release Rendering Context Failed.")}},
        CloseFailure{"ReleaseDC", {ShutdownBox("Release Device Context Failed.")}},
        // A window that could not be destroyed keeps its class registered.
        CloseFailure{
            "DestroyWindow",
            {ShutdownBox("Could Not Release hWnd."), ShutdownBox("Could Not Unregister Class.")}},
        CloseFailure{"UnregisterClassA", {ShutdownBox("Could Not Unregister Class.")}}),
    [](const ::testing::TestParamInfo<CloseFailure>& param) {
        return std::string(param.param.call);
    });

class DisplayCloseTwice : public Display, public ::testing::WithParamInterface<bool> {};

// After the first close the handles are null, so the second makes no context, DC or window call.
// It still tries to unregister the class, which is already gone, and so shows one box.
TEST_P(DisplayCloseTwice, SecondCloseMakesNoHandleCallAndCannotUnregister) {
    const bool fullscreen = GetParam();
    ASSERT_TRUE(OpenDisplayWindow(Title, 640, 480, 16, fullscreen));
    CloseDisplayWindow();
    // Proves that the first close was silent, so the single box found at the end comes from the
    // second.
    ASSERT_TRUE(compat::null::Boxes().empty());
    const size_t secondStart = CallLog().size();
    CloseDisplayWindow();

    std::vector<std::string> expected;
    // The full-screen flag survives a close, so the second close restores the mode and cursor
    // again.
    if (fullscreen) {
        expected = {"ChangeDisplaySettingsA", "ShowCursor"};
    }
    expected.insert(expected.end(), {"UnregisterClassA", "MessageBoxA"});
    EXPECT_EQ(NamesFrom(secondStart), expected);
    EXPECT_EQ(Boxes(), std::vector<std::string>{ShutdownBox("Could Not Unregister Class.")});
}

INSTANTIATE_TEST_SUITE_P(BothModes, DisplayCloseTwice, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "FullScreen" : "Windowed");
                         });

// A requested size with the results worked out by hand. The aspect is the width divided by the
// viewport height, after a height of 0 has become 1: 600 / 400 = 1.5, and 640 x 0 gives 640 / 1 =
// 640.
struct ResizeCase {
    int32_t width;
    int32_t height;
    double viewportHeight;
    double aspect;
};

void PrintTo(const ResizeCase& resize, std::ostream* out) {
    *out << resize.width << "x" << resize.height;
}

class DisplayResize : public Display, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(DisplayResize, SetsViewportAndPerspectiveAndLeavesModelviewIdentity) {
    const ResizeCase& resize = GetParam();
    // No window is opened first: ResizeViewport works from its arguments alone, and the fixture
    // has cleared the log, so the six calls below are the whole of it.
    ResizeViewport(resize.width, resize.height);

    EXPECT_EQ(CallNames(),
              (std::vector<std::string>{"glViewport", "glMatrixMode", "glLoadIdentity",
                                        "gluPerspective", "glMatrixMode", "glLoadIdentity"}));
    EXPECT_EQ(ArgsAt(0), (std::vector<double>{0, 0, double(resize.width), resize.viewportHeight}));
    EXPECT_EQ(ArgsAt(1), std::vector<double>{GL_PROJECTION});
    // The near plane is written as double(0.1f) because the recorded value went through a float,
    // and 0.1f widened to double is not equal to 0.1.
    EXPECT_EQ(ArgsAt(3), (std::vector<double>{45.0, resize.aspect, double(0.1f), 100.0}));
    ExpectModelviewIdentity();
}

INSTANTIATE_TEST_SUITE_P(Sizes, DisplayResize,
                         ::testing::Values(ResizeCase{600, 400, 400, 1.5},
                                           ResizeCase{640, 0, 1, 640}, // height 0 counts as 1
                                           ResizeCase{0, 0, 1, 0}));   // minimised

} // namespace
