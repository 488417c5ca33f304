// The GC record's id, to free another client's GC (FreeGcOfAnother).
#define XLIB_ILLEGAL_ACCESS
#include "tests/support/session/x_input.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>

#include "tests/support/xvfb/waiting.h"

namespace e2e {

// Reads _NET_WM_NAME first and falls back to WM_NAME when that is absent, not UTF8_STRING or
// empty, so an empty result means neither gave any text.
std::string WindowTitle(const Screen& screen, Window window) {
    Atom utf8 = XInternAtom(screen.x, "UTF8_STRING", False);
    Atom netName = XInternAtom(screen.x, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length 1024 counts 32-bit units, so up to 4096 bytes are read. A property of another
    // type still returns Success, but with no items, hence the check of the type.
    if (XGetWindowProperty(screen.x, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data)
        XFree(data);
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(screen.x, window, &name) && name)
            title = name;
        if (name)
            XFree(name);
    }
    return title;
}

void DestroyFromOutside(const Screen& screen, Window window) {
    XDestroyWindow(screen.x, window);
    // The round trip makes the server process the request before this returns, so a caller can
    // look at the result at once.
    XSync(screen.x, False);
}

void FreeGcOfAnother(const Screen& screen, XID gc) {
    // Xlib frees a GC through its own record of it; one made here carries
    // the other client's id instead (its own GC stays, with the connection).
    GC record = XCreateGC(screen.x, DefaultRootWindow(screen.x), 0, nullptr);
    record->gid = gc;
    XFreeGC(screen.x, record);
}

void KillOwner(const Screen& screen, Window window) {
    XKillClient(screen.x, window);
    XSync(screen.x, False);
}

std::vector<Window> MappedWindows(const Screen& screen) {
    return FindWindows(screen, "");
}

// Looks only at the root's direct children, in stacking order from the bottom up.
std::vector<Window> FindWindows(const Screen& screen, const std::string& title) {
    std::vector<Window> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(screen.x, DefaultRootWindow(screen.x), &root, &parent, &children, &count)) {
        return found;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // A window can vanish after XQueryTree listed it. The call then returns 0 and the window
        // is skipped; the handler StartScreen installs keeps the X error from ending the process.
        if (!XGetWindowAttributes(screen.x, children[i], &attributes))
            continue;
        if (attributes.map_state != IsViewable)
            continue;
        if (title.empty() || WindowTitle(screen, children[i]) == title)
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

// Takes the lowest match in the stacking order, even if several fit. The default `except` of 0
// rules out nothing, since no window has that id.
Window WaitForWindow(const Screen& screen, const std::string& title, double timeoutSeconds,
                     Window except) {
    Window result = 0;
    WaitUntil(
        [&] {
            for (Window w : FindWindows(screen, title)) {
                if (w != except) {
                    result = w;
                    return true;
                }
            }
            return false;
        },
        timeoutSeconds);
    return result;
}

// An unmapped window counts as gone here, even if its id is still valid.
bool WindowExists(const Screen& screen, Window window) {
    XWindowAttributes attributes;
    XSync(screen.x, False);
    return XGetWindowAttributes(screen.x, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool WaitWindowGone(const Screen& screen, Window window, double timeoutSeconds) {
    return WaitUntil([&] { return !WindowExists(screen, window); }, timeoutSeconds);
}

// A window that can't be queried gives the all-zero Rect.
Rect WindowRect(const Screen& screen, Window window) {
    Rect rect;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(screen.x, window, &attributes))
        return rect;
    Window child = 0;
    // attributes.x and y are relative to the parent, so the window's own origin is translated to
    // the root instead.
    XTranslateCoordinates(screen.x, window, DefaultRootWindow(screen.x), 0, 0, &rect.x, &rect.y,
                          &child);
    rect.width = attributes.width;
    rect.height = attributes.height;
    return rect;
}

void Focus(const Screen& screen, Window window) {
    // If the window later stops being viewable, the focus reverts to PointerRoot.
    XSetInputFocus(screen.x, window, RevertToPointerRoot, CurrentTime);
    XSync(screen.x, False);
}

Window FocusedWindow(const Screen& screen) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(screen.x, &focus, &revert);
    return focus;
}

void MovePointer(const Screen& screen, int x, int y) {
    // Screen -1 means the one the pointer is already on.
    XTestFakeMotionEvent(screen.x, -1, x, y, CurrentTime);
    XSync(screen.x, False);
}

// The key stays down on the server until a call with `down` false. Only the keycode is sent, with
// no modifier: XK_A and XK_a share a key, so a capital needs Shift held around it.
void HoldKey(const Screen& screen, unsigned long keysym, bool down) {
    KeyCode code = XKeysymToKeycode(screen.x, keysym);
    XTestFakeKeyEvent(screen.x, code, down ? True : False, CurrentTime);
    XSync(screen.x, False);
}

void PressKey(const Screen& screen, unsigned long keysym) {
    HoldKey(screen, keysym, true);
    HoldKey(screen, keysym, false);
}

void SendDeleteWindow(const Screen& screen, Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(screen.x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(screen.x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    XSendEvent(screen.x, window, False, NoEventMask, &event);
    XSync(screen.x, False);
}

} // namespace e2e
