// The entry's loop and the window procedure, run on compat's own Windows
// calls (the null side, under the recording layer) and the GL fake, with the
// real controller and display behind them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/fakes/recording_windows.h"
#include "tests/unit/app_state.h"

namespace {

// WM_ACTIVATE carries the activation state in the low word of wParam and the minimised flag in the
// high word, so this is or-ed with a WA_ value to build a minimised case.
constexpr WPARAM Minimised = WPARAM{1} << 16;

// A message to the program's window as it is now.
void PostToProgram(UINT message, WPARAM wParam = 0) {
    // The handle is read at the moment of posting, so this works only once the program has opened
    // its window. Messages wanted before that are queued with PostToNextWindow.
    compat::null::Post(DisplayWindow.hWnd, message, wParam, 0);
}

// Runs the whole program on the test's thread and returns once it has ended, so hooks, failures
// and early messages must be set up before the call.
int RunProgram() {
    return WinMain(nullptr, nullptr, nullptr, 0);
}

// The dry hook runs before the frame of its look, so a close posted at look
// `frames` still lets that frame run: `frames` frames in all.
void CloseAfterFrames(int frames) {
    // The hook outlives this call, so it holds its own copy of `frames`. Looks count from 1: with
    // 3, the close is posted at look 3, the third frame runs, and the close is read before a
    // fourth.
    compat::null::OnQueueEmpty([frames](int looks) {
        if (looks == frames) {
            PostToProgram(WM_CLOSE);
        }
    });
}

class MainLoopTest : public ::testing::Test {
  protected:
    // The program's state is global, so each test starts by resetting it; otherwise a selection or
    // latched key from one test would leak into the next.
    void SetUp() override { ResetAppState(); }
};

// Both messages are read before the first frame, and the second overwrites the first in the latch.
// The second frame would show a key that was wrongly kept.
TEST_F(MainLoopTest, TwoKeyDownsBetweenFramesActOnTheLaterOnly) {
    PostToNextWindow(WM_KEYDOWN, VK_DOWN);
    PostToNextWindow(WM_KEYDOWN, VK_UP);
    CloseAfterFrames(2);

    EXPECT_EQ(RunProgram(), 0);
    // Up alone wraps EXIT to Instructions; Down then Up would be back on EXIT.
    EXPECT_EQ(selection, MenuRowCount - 1);
}

TEST_F(MainLoopTest, EachAutoRepeatKeyDownIsOneStepInItsOwnFrame) {
    // This key is latched before look 1 and moves the selection to 1. Looks 1 and 2 each post
    // another, taken by frames 2 and 3, which gives 3; frame 4 finds no key and changes nothing.
    PostToNextWindow(WM_KEYDOWN, VK_DOWN);
    compat::null::OnQueueEmpty([](int looks) {
        if (looks <= 2) {
            PostToProgram(WM_KEYDOWN, VK_DOWN);
        } else if (looks == 4) {
            PostToProgram(WM_CLOSE);
        }
    });

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(selection, 3);
}

TEST_F(MainLoopTest, KeyLatchedBeforeMinimisingIsTakenByTheFirstFrameAfterRestoring) {
    PostToNextWindow(WM_KEYDOWN, VK_DOWN);
    compat::null::OnQueueEmpty([](int looks) {
        if (looks == 1) {
            // The key is taken; the window is minimised before its frame.
            compat::null::Minimize(DisplayWindow.hWnd);
        }
        // Look 1 falls in here too: its hook runs before any frame, so nothing has been drawn yet
        // and the key is still pending.
        if (looks <= 3) {
            // Minimised: the loop keeps polling but draws and presents nothing.
            EXPECT_EQ(CountCalls("glClear"), 0);
            EXPECT_EQ(CountCalls("SwapBuffers"), 0);
            EXPECT_EQ(KeyLatch.keyPending, 1);
        } else if (looks == 4) {
            // The restore takes effect at once, so the frame of this same look draws and takes the
            // key; look 5 then sees one swap and selection 1.
            compat::null::Restore(DisplayWindow.hWnd);
        } else if (looks == 5) {
            EXPECT_EQ(CountCalls("SwapBuffers"), 1);
            EXPECT_EQ(selection, 1);
            PostToProgram(WM_CLOSE);
        }
    });

    EXPECT_EQ(RunProgram(), 0);
    // The frames of looks 4 and 5: the close posted at look 5 still lets its frame be presented.
    EXPECT_EQ(CountCalls("SwapBuffers"), 2);
}

TEST_F(MainLoopTest, CloseEndsTheLoopAndClosesTheDisplayOnce) {
    CloseAfterFrames(3);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(CountCalls("PostQuitMessage"), 1);
    EXPECT_EQ(CountCalls("SwapBuffers"), 3);
    EXPECT_EQ(CountCalls("DestroyWindow"), 1);
    EXPECT_EQ(CountCalls("UnregisterClassA"), 1);
    // The window must outlive the last present, so the display is closed only after the loop has
    // ended.
    EXPECT_LT(LastIndexOf("SwapBuffers"), LastIndexOf("DestroyWindow"));
    EXPECT_EQ(compat::null::LiveObjectCount(), 0);
    EXPECT_TRUE(compat::null::Boxes().empty());
}

// Escape on the menu ends the program from inside a frame, without a WM_CLOSE, so no quit message
// is posted. That frame is still drawn and swapped before the display is closed.
TEST_F(MainLoopTest, TheFrameThatEndsTheProgramIsPresented) {
    PostToNextWindow(WM_KEYDOWN, VK_ESCAPE);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(CountCalls("SwapBuffers"), 1);
    EXPECT_LT(LastIndexOf("glCallLists"), LastIndexOf("SwapBuffers"));
    EXPECT_LT(LastIndexOf("SwapBuffers"), LastIndexOf("DestroyWindow"));
    EXPECT_EQ(CountCalls("DestroyWindow"), 1);
    EXPECT_EQ(CountCalls("PostQuitMessage"), 0);
}

// Every frame is presented, and the program makes no call that compat
// refuses, through the toggle to full screen and back: each swap finds the
// frame's context current on its window, as Windows requires. A swap before
// wglMakeCurrent fails, says so on standard error and shows nothing.
TEST_F(MainLoopTest, EveryFrameIsPresentedAndNoCallIsRefused) {
    // Looks 1 and 2 on the window, F1 taken in frame 3, its second F1 in
    // frame 5, the close after frame 6.
    std::vector<int> shown;
    compat::null::OnQueueEmpty([&shown](int looks) {
        shown.push_back(compat::null::SwapCount(DisplayWindow.hWnd));
        if (looks == 2 || looks == 4) {
            PostToProgram(WM_KEYDOWN, VK_F1);
        } else if (looks == 6) {
            PostToProgram(WM_CLOSE);
        }
    });

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(CountCalls("SwapBuffers"), 6);
    // Each toggle's frame is the new window's first.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 1, 2, 1}));
    EXPECT_TRUE(compat::null::Boxes().empty());
}

TEST_F(MainLoopTest, FailedOpenAtStartUpReturnsAtOnce) {
    FailCall("RegisterClassA", 1);
    // Values no reset would leave, so that a reset before the failed open would show in the byte
    // comparison below.
    UnitVectorFrame.xAxis = {2.0f, 3.0f, 4.0f};
    // The word `struct` is needed because the variable of the same name hides the type.
    const struct UnitVectorFrame before = UnitVectorFrame;

    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(compat::null::Boxes().size(), 1u);
    EXPECT_EQ(compat::null::Boxes()[0].text, "Failed To Register The Window Class.");
    EXPECT_EQ(std::memcmp(&before, &UnitVectorFrame, sizeof before), 0); // no reset
    EXPECT_EQ(CountCalls("PeekMessageA"), 0);
    EXPECT_EQ(CountCalls("glClear"), 0);
    EXPECT_EQ(CountCalls("UnregisterClassA"), 0); // no close
}

TEST_F(MainLoopTest, StartsInA600By400WindowAtTheResetOrientation) {
    // Full screen and a wrong axis are set beforehand, so the checks pass only if the start itself
    // puts both right.
    DisplayWindow.fullscreen = true;
    UnitVectorFrame.xAxis = {2.0f, 3.0f, 4.0f};
    CloseAfterFrames(1);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(LastCreateWindow().title, "Orvexa by Tamsworth");
    EXPECT_EQ(CallsNamed("glViewport").at(0).args, (std::vector<double>{0, 0, 600, 400}));
    EXPECT_EQ(CountCalls("ChangeDisplaySettingsA"), 0);
    EXPECT_FALSE(DisplayWindow.fullscreen);
    // Exactly 16334/16384, which a float holds without rounding, so plain equality is enough.
    EXPECT_EQ(RotationStep.cosStep, 0.9969482421875f);
    EXPECT_EQ(UnitVectorFrame.xAxis.x, 1.0f);
    EXPECT_EQ(UnitVectorFrame.xAxis.y, 0.0f);
}

TEST_F(MainLoopTest, FailedReopenInAFrameSkipsTheSwapAndStillCloses) {
    PostToNextWindow(WM_KEYDOWN, VK_F1);
    compat::null::OnQueueEmpty([](int looks) {
        if (looks == 1) {
            // Armed at the first look, after the start-up open has made its own CreateWindowExA
            // call, so the first call counted is the one in the toggle's re-open.
            FailCall("CreateWindowExA", 1);
        }
    });

    EXPECT_EQ(RunProgram(), 0);
    // The last close finds the class already gone.
    ASSERT_EQ(compat::null::Boxes().size(), 2u);
    EXPECT_EQ(compat::null::Boxes()[0].text, "Window Creation Error.");
    EXPECT_EQ(compat::null::Boxes()[1].text, "Could Not Unregister Class.");
    // The first two closes succeed or fail on a class that was registered for them; the third has
    // none left, which accounts for the second box.
    EXPECT_EQ(CountCalls("SwapBuffers"), 0);
    // The toggle's close, the failed open's own close and the loop's close.
    EXPECT_EQ(CountCalls("UnregisterClassA"), 3);
}

// --- The window procedure ------------------------------------------------

struct ActivateCase {
    WPARAM wParam;
    bool active;
};

TEST_F(MainLoopTest, ActivateFollowsTheMinimisedWordOnly) {
    const ActivateCase cases[] = {
        {WA_ACTIVE, true},
        {WA_CLICKACTIVE, true},
        {WA_INACTIVE, true}, // another window in front: frames go on
        {Minimised | WA_INACTIVE, false},
        {Minimised | WA_ACTIVE, false},
    };
    for (const ActivateCase& c : cases) {
        // Starts from the opposite value, so a message that leaves the flag untouched fails the
        // case.
        active = !c.active;
        ClearCallLog();
        EXPECT_EQ(WindowProc(nullptr, WM_ACTIVATE, c.wParam, 0), 0);
        EXPECT_EQ(active, c.active) << c.wParam;
        EXPECT_EQ(CountCalls("DefWindowProcA"), 0);
    }
}

TEST_F(MainLoopTest, SizeResizesTheViewportToTheClientSize) {
    // The low word of lParam is the width and the high word the height: 0x01E00280 is 640 by 480.
    EXPECT_EQ(WindowProc(nullptr, WM_SIZE, SIZE_RESTORED, (LPARAM{480} << 16) | 640), 0);
    const std::vector<RecordedCall> viewports = CallsNamed("glViewport");
    ASSERT_EQ(viewports.size(), 1u);
    EXPECT_EQ(viewports[0].args, (std::vector<double>{0, 0, 640, 480}));
    EXPECT_EQ(CountCalls("DefWindowProcA"), 0);
}

// The procedure itself destroys nothing. The loop sees the quit and the program closes the display
// afterwards, which keeps the close to a single place.
TEST_F(MainLoopTest, CloseOnlyPostsTheQuit) {
    EXPECT_EQ(WindowProc(nullptr, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"PostQuitMessage"}));
    EXPECT_EQ(CallsNamed("PostQuitMessage")[0].args, (std::vector<double>{0}));
}

TEST_F(MainLoopTest, KeyDownLatchesTheWholeWParam) {
    KeyLatch = {0, 0};
    // The code is wider than 16 bits on purpose: cut to a word it would be 0x234A, and to a byte
    // 0x4A.
    EXPECT_EQ(WindowProc(nullptr, WM_KEYDOWN, 0x1234A, 0x001C0001), 0);
    EXPECT_EQ(KeyLatch.keyPending, 1);
    EXPECT_EQ(KeyLatch.keyCode, 0x1234Au);
    EXPECT_EQ(CountCalls("DefWindowProcA"), 0);
}

// Returning 0 without calling the default procedure is what refuses these requests, since the
// default procedure would carry them out.
TEST_F(MainLoopTest, ScreenSaverAndMonitorPowerDownAreRefused) {
    for (const WPARAM command : {WPARAM{SC_SCREENSAVE}, WPARAM{SC_MONITORPOWER}}) {
        EXPECT_EQ(WindowProc(nullptr, WM_SYSCOMMAND, command, 2), 0);
    }
    EXPECT_EQ(CountCalls("DefWindowProcA"), 0);
}

struct DefaultCase {
    UINT message;
    WPARAM wParam;
};

TEST_F(MainLoopTest, OtherMessagesGoToTheDefaultProcedureAndChangeNothing) {
    const DefaultCase cases[] = {
        {WM_KEYUP, VK_DOWN},
        {WM_CHAR, 'a'},
        {WM_SYSKEYDOWN, VK_F10},
        {WM_SYSKEYUP, VK_MENU},
        {WM_SYSCOMMAND, SC_MINIMIZE},
        {WM_SYSCOMMAND, SC_MOVE},
        {WM_SYSCOMMAND, SC_CLOSE},
        {WM_SYSCOMMAND, SC_SCREENSAVE + 1}, // the whole wParam is compared
        {WM_PAINT, 0},
        {WM_DESTROY, 0},
    };
    // A made-up handle, used only to prove that the window argument is passed on unchanged.
    const HWND window = reinterpret_cast<HWND>(std::uintptr_t{0x4321});
    for (const DefaultCase& c : cases) {
        ClearCallLog();
        // Nothing is pending and the code is a marker, so a key-up or character that wrote to
        // either field of the latch would be noticed.
        KeyLatch = {0, 7};
        active = true;
        EXPECT_EQ(WindowProc(window, c.message, c.wParam, 0x55), 0);
        const std::vector<RecordedCall> calls = CallsNamed("DefWindowProcA");
        ASSERT_EQ(calls.size(), 1u) << c.message;
        EXPECT_EQ(calls[0].args, (std::vector<double>{Arg(window), static_cast<double>(c.message),
                                                      static_cast<double>(c.wParam), 0x55}));
        // The default call must be the sole recorded one: no quit on WM_DESTROY and no painting on
        // WM_PAINT.
        EXPECT_EQ(CallLog().size(), 1u) << c.message;
        EXPECT_EQ(KeyLatch.keyPending, 0);
        EXPECT_EQ(KeyLatch.keyCode, 7u);
        EXPECT_TRUE(active);
    }
}

} // namespace
