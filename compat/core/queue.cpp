// The thread's message queue, the same on every side: each side fills it
// from its own events (PumpEvents) and stamps each message with its time
// and the pointer's place.
// Refuses: a null message record.
#include "compat/core/refuse.h"
#include "compat/core/side.h"
#include "compat/core/state.h"

using namespace compat;

namespace compat {

namespace {

MSG MakeMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = handle;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    StampMessage(&msg);
    return msg;
}

bool InRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// hWnd NULL takes every message of the thread; (HWND)-1 only those sent to
// no window.
bool ForWindow(HWND messageWindow, HWND filter) {
    if (filter == reinterpret_cast<HWND>(-1)) {
        return messageWindow == NULL;
    }
    return filter == NULL || messageWindow == filter;
}

} // namespace

void PostToQueue(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Core().queue.push_back(MakeMessage(handle, message, wParam, lParam));
}

void PostToQueueFront(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Core().queue.push_front(MakeMessage(handle, message, wParam, lParam));
}

void DropMessagesFor(HWND handle) {
    for (auto it = Core().queue.begin(); it != Core().queue.end();) {
        it = it->hwnd == handle ? Core().queue.erase(it) : it + 1;
    }
}

} // namespace compat

extern "C" {

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg) {
    if (lpMsg == NULL) {
        Refuse("PeekMessageA", "no message record given");
        return FALSE;
    }
    PumpEvents();
    const bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    for (auto it = Core().queue.begin(); it != Core().queue.end(); ++it) {
        if (ForWindow(it->hwnd, hWnd) && InRange(it->message, wMsgFilterMin, wMsgFilterMax)) {
            *lpMsg = *it;
            if (remove) {
                Core().queue.erase(it);
            }
            return TRUE;
        }
    }
    // The quit request comes once everything else has been taken.
    if (Core().quitPosted && ForWindow(NULL, hWnd) &&
        InRange(WM_QUIT, wMsgFilterMin, wMsgFilterMax)) {
        *lpMsg = MakeMessage(NULL, WM_QUIT, static_cast<WPARAM>(Core().quitCode), 0);
        if (remove) {
            Core().quitPosted = false;
        }
        return TRUE;
    }
    NothingToPeek();
    return FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
    if (lpMsg == NULL) {
        Refuse("DispatchMessageA", "no message given");
        return 0;
    }
    if (lpMsg->hwnd == NULL) {
        return 0; // a thread message has no window procedure
    }
    return SendToWindow(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

void WINAPI PostQuitMessage(int nExitCode) {
    Core().quitPosted = true;
    Core().quitCode = nExitCode;
}

} // extern "C"
