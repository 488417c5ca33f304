/*
 * Wraps the calls listed in compat/win_calls.h so that a test can log them, make them fail and
 * read back what was passed. The list is included three times under different definitions of
 * ORVEXA_WIN: for the Call enum, the __real_ declarations and the __wrap_ definitions. A wrapper
 * logs the call, runs Around's Before, counts it in Fails, and only then asks compat and runs
 * After. What tests script or read back sits in one State, which lasts until ResetRecordingWindows
 * replaces it.
 */
#include "tests/fakes/recording_windows.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_gl.h"

using namespace call_arguments;

namespace {

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct State {
    // Calls made per name since the last reset, failed ones included; failAt holds numbers on this
    // same scale.
    std::map<std::string, int> callCounts;
    std::set<std::string> alwaysFail;
    // Entries stay after use: the count only grows, so a number matches one call at most, and
    // arming it twice still fails that one call.
    std::multiset<std::pair<std::string, int>> failAt; // name, call number
    CreateWindowCall lastCreate = {};
    PIXELFORMATDESCRIPTOR lastPixelFormat = {};
    std::vector<Posted> forNextWindow;
    HFONT lastFont = nullptr;
    int fontsMade = 0;
};

State& S() {
    static State state;
    return state;
}

// Counts before it looks, so a wrapper must ask exactly once per call; a second look would shift
// the numbers failAt waits for.
bool Fails(const char* name) {
    const int number = ++S().callCounts[name];
    return S().alwaysFail.count(name) != 0 || S().failAt.count({name, number}) != 0;
}

// One enumerator per listed call, so that a wrapper picks its Around specialisation at compile
// time.
enum class Call {
#define ORVEXA_WIN(result, name, parameters, arguments, failure) name,
#include "compat/win_calls.h"
};

// What a call keeps before a scripted failure can stop it, and what follows
// it once compat has answered; most keep nothing.
template <Call> struct Around {
    template <typename... T> static void Before(T...) {}
    template <typename R, typename... T> static void After(R, T...) {}
};

template <> struct Around<Call::CreateWindowExA> {
    static void Before(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                       int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                       LPVOID param) {
        // Kept before the failure check, so a call scripted to fail leaves its arguments here too.
        // The strings are copied, as the caller's need not outlive the call; a null one becomes
        // empty.
        S().lastCreate = CreateWindowCall{exStyle,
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
    template <typename... T> static void After(HWND made, T...) {
        // With no window made, the messages stay queued for the next one that is.
        if (made == nullptr) {
            return;
        }
        // The exchange empties the queue before the first post, so a message reaches one window
        // only, in the order it was queued.
        for (const Posted& posted : std::exchange(S().forNextWindow, {})) {
            compat::null::Post(made, posted.message, posted.wParam, posted.lParam);
        }
    }
};

template <> struct Around<Call::CreateFontA> {
    template <typename... T> static void Before(T...) {}
    template <typename... T> static void After(HFONT made, T...) {
        S().lastFont = made;
        // A null answer from compat becomes the last font but is not counted.
        S().fontsMade += made != nullptr ? 1 : 0;
    }
};

// The GL fake learns the glyph lists wglUseFontBitmapsA made, from the font
// the DC holds in compat; the record names that font's face.
template <> struct Around<Call::wglUseFontBitmapsA> {
    template <typename... T> static void Before(T...) {}
    static void After(BOOL made, HDC hdc, DWORD first, DWORD count, DWORD listBase) {
        const HGDIOBJ font = compat::null::FontOf(hdc);
        // The record was appended before compat was asked, so it is filled in only if it is still
        // the last one. This comes before the check of `made`, so a call compat refuses names its
        // face as well.
        if (CallLog().back().name == "wglUseFontBitmapsA") {
            CallLog().back().text = compat::null::FaceOf(font);
        }
        if (!made) {
            return;
        }
        // With first 32 and listBase 1000, list 1000 draws character 32 and list 1033 character
        // 65.
        for (DWORD i = 0; i < count; ++i) {
            FakeGlCompileGlyph(listBase + i, static_cast<int>(first + i),
                               reinterpret_cast<std::uintptr_t>(font));
        }
    }
};

template <> struct Around<Call::ChoosePixelFormat> {
    static void Before(HDC, const PIXELFORMATDESCRIPTOR* descriptor) {
        // A null descriptor leaves the previous request in place.
        if (descriptor != nullptr) {
            S().lastPixelFormat = *descriptor;
        }
    }
    template <typename R, typename... T> static void After(R, T...) {}
};

} // namespace

void FailCall(const char* name, int nth) {
    if (nth <= 0) {
        S().alwaysFail.insert(name);
    } else {
        // Turns a number counted from now into one counted from the reset: after 2 calls, nth 1
        // arms call 3.
        S().failAt.insert({name, S().callCounts[name] + nth});
    }
}

// The reference is to the live state: the next CreateWindowExA or a reset changes what it shows.
const CreateWindowCall& LastCreateWindow() {
    return S().lastCreate;
}

const PIXELFORMATDESCRIPTOR& LastPixelFormatRequest() {
    return S().lastPixelFormat;
}

HFONT LastFontMade() {
    return S().lastFont;
}

int FontsMade() {
    return S().fontsMade;
}

void PostToNextWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    S().forNextWindow.push_back(Posted{message, wParam, lParam});
}

void ResetRecordingWindows() {
    S() = State{};
    compat::null::StartAfresh();
}

// compat's own calls, which the linker names __real_ for the wrapped ones.
extern "C" {
#define ORVEXA_WIN(result, name, parameters, arguments, failure)                                   \
    result WINAPI __real_##name parameters;
#include "compat/win_calls.h"
}

extern "C" {

#define ORVEXA_WIN_OPENING(name, arguments)                                                        \
    const Recording recording = Record arguments;                                                  \
    RecordCall(#name, recording.args, recording.text);                                             \
    Around<Call::name>::Before arguments
// `arguments` arrives with its own parentheses, so it can follow a function name directly. A
// scripted failure returns after the logging and Before, but skips compat and After.
#define ORVEXA_WIN(result, name, parameters, arguments, failure)                                   \
    result WINAPI __wrap_##name parameters {                                                       \
        ORVEXA_WIN_OPENING(name, arguments);                                                       \
        if (Fails(#name)) {                                                                        \
            return failure;                                                                        \
        }                                                                                          \
        const result answer = __real_##name arguments;                                             \
        Around<Call::name>::After(answer, ORVEXA_WIN_UNPACK arguments);                            \
        return answer;                                                                             \
    }
// Returns compat's answer directly, which also works where `result` is void and a variable could
// not hold it.
#define ORVEXA_WIN_NEVER_FAILS(result, name, parameters, arguments, idle)                          \
    result WINAPI __wrap_##name parameters {                                                       \
        ORVEXA_WIN_OPENING(name, arguments);                                                       \
        Fails(#name); /* counted only: nothing can fail */                                         \
        return __real_##name arguments;                                                            \
    }
// Strips the parentheses, turning (a, b) into a, b, so that the arguments can follow `answer` in
// After's call.
#define ORVEXA_WIN_UNPACK(...) __VA_ARGS__
#include "compat/win_calls.h"
#undef ORVEXA_WIN_OPENING
#undef ORVEXA_WIN_UNPACK

} // extern "C"
