// compat's own message box on a real X display of its own (a private Xvfb,
// no window manager): it takes the keyboard focus when it opens, so keys
// typed with XTest reach it with no one giving it the focus; it answers them
// as Windows' boxes do (the table in box_keys.h); it draws the focused
// button as focused; the mouse presses a button; its frame's close and
// another client's destroying it; and it gives the focus back to the
// program's window.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "compat/windows.h"
#include "tests/compat/box_keys.h"
#include "tests/compat/gl_driver.h"
#include "tests/support/xvfb/xvfb.h"

namespace {

e2e::Screen screen;
bool displayReady = false;

// Xlib's error handler is the process's: compat's ends the program on an
// error. The test's own looks may name a box that has just gone; those
// errors are the test's, and ignored.
XErrorHandler compatErrors = nullptr;
int OnTestError(Display* display, XErrorEvent* error) {
    return display == screen.x ? 0 : compatErrors(display, error);
}

// compat's video started (as by the program's first call that needs a
// display), and with it its error handler.
void StartCompatVideo() {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = 1024;
    mode.dmPelsHeight = 768;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    ChangeDisplaySettingsA(&mode, CDS_TEST);
    compatErrors = XSetErrorHandler(OnTestError);
}

class PrivateDisplay : public ::testing::Environment {
  public:
    void SetUp() override {
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        displayReady = e2e::StartScreen(screen, 1024, 768).empty();
        if (displayReady) {
            setenv("DISPLAY", (":" + std::to_string(screen.number)).c_str(), 1);
            // Registered before compat registers SDL_Quit, so it runs after it.
            atexit([] { e2e::StopScreen(screen); });
            StartCompatVideo();
        }
    }
    void TearDown() override { gldriver::KeepGlDriverLoaded(); }
};
const auto* const privateDisplay = ::testing::AddGlobalTestEnvironment(new PrivateDisplay);

bool WaitUntil(const std::function<bool()>& condition, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

std::string NameOf(Window window) {
    char* name = nullptr;
    std::string text;
    if (XFetchName(screen.x, window, &name) != 0 && name != nullptr) {
        text = name;
    }
    if (name != nullptr) {
        XFree(name);
    }
    return text;
}

// The mapped top-level window with that title; 0 for none.
Window Mapped(const std::string& title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    XSync(screen.x, False);
    if (XQueryTree(screen.x, DefaultRootWindow(screen.x), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(screen.x, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && NameOf(children[i]) == title) {
                found = children[i];
            }
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

Window Focus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(screen.x, &focus, &revert);
    return focus;
}

void Key(KeySym key, bool down) {
    XTestFakeKeyEvent(screen.x, XKeysymToKeycode(screen.x, key), down ? True : False, CurrentTime);
    XSync(screen.x, False);
}

void Press(KeySym key) {
    Key(key, true);
    Key(key, false);
}

void SendClose(Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(screen.x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(screen.x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(screen.x, window, False, NoEventMask, &event);
    XSync(screen.x, False);
}

// One word of box_keys.h, as a person does it at the box.
void Do(Window box, const std::string& word) {
    const struct {
        const char* word;
        KeySym key;
    } named[] = {{"Enter", XK_Return}, {"Space", XK_space}, {"Esc", XK_Escape}, {"Tab", XK_Tab},
                 {"Left", XK_Left},    {"Right", XK_Right}, {"Up", XK_Up},      {"Down", XK_Down}};
    for (const auto& each : named) {
        if (word == each.word) {
            Press(each.key);
            return;
        }
    }
    if (word == "S-Tab") {
        Key(XK_Shift_L, true);
        Press(XK_Tab);
        Key(XK_Shift_L, false);
    } else if (word == "Close") {
        SendClose(box);
    } else {
        Press(XK_a + static_cast<KeySym>(std::tolower(word[0]) - 'a')); // a letter, unshifted
    }
}

// What the person at the screen saw of a box, from another thread while
// MessageBoxA waits on this one.
struct Seen {
    Window box = 0;
    bool hadFocus = false;
    bool stayed = false; // still up after the keys: ended from outside
};

// Waits for the box, for its focus, then does `act` and waits for it to go.
std::thread Person(const std::string& caption, Seen& seen, const std::function<void(Window)>& act) {
    return std::thread([caption, &seen, act] {
        WaitUntil([&] { return (seen.box = Mapped(caption)) != 0; });
        if (seen.box == 0) {
            return;
        }
        seen.hadFocus = WaitUntil([&] { return Focus() == seen.box; }, 5.0);
        act(seen.box);
        if (!WaitUntil([&] { return Mapped(caption) != seen.box; }, 5.0)) {
            seen.stayed = true;
            XDestroyWindow(screen.x, seen.box);
            XSync(screen.x, False);
        }
    });
}

class XBox : public ::testing::TestWithParam<boxkeys::Case> {
  protected:
    void SetUp() override {
        if (!displayReady) {
            GTEST_SKIP() << "no Xvfb to test on";
        }
    }
};

TEST_P(XBox, TakesTheFocusAndAnswersTheKeys) {
    const boxkeys::Case& c = GetParam();
    if (boxkeys::Uses(c, "EOF")) {
        GTEST_SKIP() << "a box has no end of input";
    }
    Seen seen;
    std::thread person = Person(c.name, seen, [&](Window box) {
        for (const std::string& word : boxkeys::Words(c.keys)) {
            Do(box, word);
        }
    });
    const int answer = MessageBoxA(NULL, "Go on?", c.name, c.type);
    person.join();
    ASSERT_NE(seen.box, 0u) << "no box titled " << c.name;
    EXPECT_TRUE(seen.hadFocus) << "the box took the keyboard focus";
    EXPECT_FALSE(seen.stayed) << "the keys left the box up";
    EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Keys, XBox, ::testing::ValuesIn(boxkeys::kCases), boxkeys::CaseName);

// The box's pixels, read from the screen.
struct Picture {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;
    unsigned long At(int px, int py) const { return pixels[py * width + px]; }
};

Picture Grab(Window window) {
    Picture picture;
    XWindowAttributes attributes;
    Window child = 0;
    if (XGetWindowAttributes(screen.x, window, &attributes) == 0) {
        return picture;
    }
    XTranslateCoordinates(screen.x, window, DefaultRootWindow(screen.x), 0, 0, &picture.x,
                          &picture.y, &child);
    XImage* image = XGetImage(screen.x, DefaultRootWindow(screen.x), picture.x, picture.y,
                              static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return picture;
    }
    picture.width = attributes.width;
    picture.height = attributes.height;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            picture.pixels.push_back(XGetPixel(image, px, py) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return picture;
}

// Where the focused button's blue edge (Windows' 0x0078D7) lies in the box.
struct Edge {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
};

Edge FocusEdge(const Picture& picture) {
    Edge edge;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            if (picture.At(px, py) != 0x0078D7) {
                continue;
            }
            edge.left = edge.left < 0 || px < edge.left ? px : edge.left;
            edge.top = edge.top < 0 || py < edge.top ? py : edge.top;
            edge.right = px > edge.right ? px : edge.right;
            edge.bottom = py > edge.bottom ? py : edge.bottom;
        }
    }
    return edge;
}

TEST_F(XBox, DrawsTheFocusedButtonAndTheMousePressesOne) {
    Edge onYes;
    Edge onNo;
    Seen seen;
    std::thread person = Person("Drawn", seen, [&](Window box) {
        WaitUntil([&] { return FocusEdge(Grab(box)).left >= 0; }, 5.0);
        onYes = FocusEdge(Grab(box));
        Press(XK_Tab);
        WaitUntil([&] { return FocusEdge(Grab(box)).left != onYes.left; }, 5.0);
        onNo = FocusEdge(Grab(box));
        // A click on Yes, the button the focus left.
        const Picture picture = Grab(box);
        XTestFakeMotionEvent(screen.x, 0, picture.x + (onYes.left + onYes.right) / 2,
                             picture.y + (onYes.top + onYes.bottom) / 2, CurrentTime);
        XTestFakeButtonEvent(screen.x, 1, True, CurrentTime);
        XTestFakeButtonEvent(screen.x, 1, False, CurrentTime);
        XSync(screen.x, False);
    });
    const int answer = MessageBoxA(NULL, "Line one\nLine two", "Drawn", MB_YESNO | MB_ICONWARNING);
    person.join();
    EXPECT_EQ(answer, IDYES) << "the click on Yes";
    // A button is 75 x 23 and the next one 8 to its right: the edge moves by
    // 83 and keeps its size.
    EXPECT_EQ(onYes.right - onYes.left + 1, 75);
    EXPECT_EQ(onYes.bottom - onYes.top + 1, 23);
    EXPECT_EQ(onNo.left - onYes.left, 83);
    EXPECT_EQ(onNo.right - onNo.left + 1, 75);
    EXPECT_EQ(onNo.top, onYes.top);
}

TEST_F(XBox, DestroyedByAnotherClientIsUnanswered) {
    Seen seen;
    std::thread person = Person("Destroyed", seen, [](Window box) {
        XDestroyWindow(screen.x, box);
        XSync(screen.x, False);
    });
    EXPECT_EQ(MessageBoxA(NULL, "Go on?", "Destroyed", MB_YESNO), IDNO);
    person.join();
    EXPECT_TRUE(seen.hadFocus);
}

LRESULT CALLBACK PassOn(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// The program's window has the focus once shown and focused, the box takes
// it, and gives it back when answered.
TEST_F(XBox, GivesTheFocusBackToTheProgramsWindow) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PassOn;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "BoxOwner";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    const HWND hWnd = CreateWindowExA(0, "BoxOwner", "Box owner", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                                      200, NULL, NULL, GetModuleHandleA(NULL), NULL);
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_SHOW);
    SetFocus(hWnd);
    Window program = 0;
    ASSERT_TRUE(WaitUntil([&] { return (program = Mapped("Box owner")) != 0; }));
    EXPECT_TRUE(WaitUntil([&] { return Focus() == program; }, 5.0)) << "the window has the focus";

    Seen seen;
    std::thread person = Person("Back", seen, [](Window) { Press(XK_Return); });
    EXPECT_EQ(MessageBoxA(NULL, "Notice.", "Back", MB_OK), IDOK);
    person.join();
    EXPECT_TRUE(seen.hadFocus);
    EXPECT_EQ(Focus(), program) << "the focus back on the program's window";

    DestroyWindow(hWnd);
    UnregisterClassA("BoxOwner", GetModuleHandleA(NULL));
}

} // namespace
