// compat's own message box on the X server, drawn with Xlib on the core
// fonts (Debian's xfonts-base), as SDL's X11 box cannot be: it takes the
// keyboard focus when it maps, with or without a window manager; Tab,
// Shift+Tab and the arrows move the focus between its buttons, drawn on the
// focused one; Enter, Space, the buttons' letters and the mouse press them;
// Escape and the frame's close press only what they press on Windows
// (box_keys.cpp). On closing it gives the focus back to the program's
// window. It runs on an X connection of its own, in the program's process.
// Refuses: a box where the X display cannot be opened, and on a server
// without the core fonts (it gives the reason and shows nothing).
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <errno.h>
#include <poll.h>

#include <cstdio>
#include <cstring>

#include "compat/sdl/objects.h"
#include "compat/sdl/x11.h"

namespace compat {

namespace {

// The core fonts of xfonts-base, in Latin-1 as the box's text is: the
// 12-point fonts SDL's X11 box asks for too.
constexpr const char* TextFont = "-misc-fixed-medium-r-normal--13-120-*-*-c-70-iso8859-1";
constexpr const char* AnyTextFont = "-*-*-medium-r-normal--*-120-*-*-*-*-iso8859-1";
constexpr const char* CaptionFont = "-misc-fixed-bold-r-normal--13-120-*-*-c-70-iso8859-1";

// Sizes in pixels, as a Windows box lays itself out.
constexpr int Margin = 20;
constexpr int IconSize = 32;
constexpr int IconGap = 12;
constexpr int LineGap = 2;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 8;
constexpr int FooterPad = 11;
constexpr int CaptionHeight = 24; // drawn by the box itself where no window manager frames it
constexpr int MinimumWidth = 220;
constexpr int MaxLines = 24;

enum Colour { Body, Footer, Ink, Face, Edge, FocusEdge, Frame, Warning, Error, Information, White };
constexpr unsigned short Rgb[][3] = {
    {0xff, 0xff, 0xff}, {0xf0, 0xf0, 0xf0}, {0x00, 0x00, 0x00}, {0xe1, 0xe1, 0xe1},
    {0xad, 0xad, 0xad}, {0x00, 0x78, 0xd7}, {0x70, 0x70, 0x70}, {0xff, 0xc8, 0x3d},
    {0xe8, 0x11, 0x23}, {0x00, 0x63, 0xb1}, {0xff, 0xff, 0xff},
};

struct Line {
    const char* text;
    int length;
};

struct XBox {
    Display* x;
    ::Window window;
    GC gc;
    XFontStruct* font;
    XFontStruct* captionFont;
    unsigned long colours[sizeof Rgb / sizeof Rgb[0]];
    Atom protocols;
    Atom deleteWindow;
    const BoxRequest* request;
    BoxFocus focus;
    int held; // the button the pointer went down on, -1 for none
    bool framed;
    bool exposed;
    bool destroyed;
    Line lines[MaxLines];
    int lineCount;
    int width;
    int height;
    int caption;
    int textX;
    int textY;
    int footerY;
    XRectangle buttons[3];
};
XBox box;

XErrorHandler programErrors = nullptr;

// X_SetInputFocus, from Xproto.h, whose BOOL is not Windows' BOOL.
constexpr unsigned char SetInputFocusRequest = 42;

// Errors on the box's connection are the box's: its window destroyed by
// another client ends it; a focus the server refuses (the window not yet
// viewable under a window manager) is tried again on the next map.
int OnBoxError(Display* d, XErrorEvent* error) {
    if (d != box.x) {
        return programErrors != nullptr ? programErrors(d, error) : 0;
    }
    if (error->request_code != SetInputFocusRequest) {
        box.destroyed = true;
    }
    return 0;
}

int LineHeight() {
    return box.font->ascent + box.font->descent + LineGap;
}

int TextWidth(XFontStruct* font, const char* text, int length) {
    return XTextWidth(font, text, length);
}

// Whether a window manager runs: it names its own check window on the root.
bool WindowManagerRuns() {
    const Atom check = XInternAtom(box.x, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(box.x, DefaultRootWindow(box.x), check, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

void SplitLines(const char* text) {
    box.lineCount = 0;
    const char* start = text;
    for (const char* at = text;; ++at) {
        if (*at == '\n' || *at == '\0') {
            if (box.lineCount < MaxLines) {
                int length = static_cast<int>(at - start);
                if (length > 0 && start[length - 1] == '\r') {
                    --length;
                }
                box.lines[box.lineCount++] = Line{start, length};
            }
            if (*at == '\0') {
                return;
            }
            start = at + 1;
        }
    }
}

bool HasIcon() {
    return (box.request->type & MB_ICONMASK) != 0;
}

void Lay() {
    const Buttons& set = *box.request->set;
    int textWidth = 0;
    for (int i = 0; i < box.lineCount; ++i) {
        const int width = TextWidth(box.font, box.lines[i].text, box.lines[i].length);
        textWidth = width > textWidth ? width : textWidth;
    }
    const int textHeight = box.lineCount * LineHeight() - LineGap;
    const int icon = HasIcon() ? IconSize + IconGap : 0;
    int buttonsWidth = 0;
    int widths[3];
    for (int i = 0; i < set.count; ++i) {
        const Button& button = set.buttons[i];
        const int label = TextWidth(box.font, button.text, static_cast<int>(strlen(button.text)));
        widths[i] = label + 20 > ButtonWidth ? label + 20 : ButtonWidth;
        buttonsWidth += widths[i] + (i > 0 ? ButtonGap : 0);
    }
    box.caption = box.framed ? 0 : CaptionHeight;
    const char* caption = box.request->caption;
    const int captionWidth =
        TextWidth(box.captionFont, caption, static_cast<int>(strlen(caption))) + 2 * 8;
    box.width = Margin + icon + textWidth + Margin;
    box.width = buttonsWidth + 2 * FooterPad > box.width ? buttonsWidth + 2 * FooterPad : box.width;
    box.width = !box.framed && captionWidth > box.width ? captionWidth : box.width;
    box.width = box.width < MinimumWidth ? MinimumWidth : box.width;
    const int bodyHeight = HasIcon() && textHeight < IconSize ? IconSize : textHeight;
    box.textX = Margin + icon;
    // A short text sits beside the middle of the icon.
    box.textY = box.caption + Margin + (bodyHeight - textHeight) / 2;
    box.footerY = box.caption + Margin + bodyHeight + Margin;
    box.height = box.footerY + FooterPad + ButtonHeight + FooterPad;
    int x = box.width - FooterPad - buttonsWidth;
    for (int i = 0; i < set.count; ++i) {
        box.buttons[i] =
            XRectangle{static_cast<short>(x), static_cast<short>(box.footerY + FooterPad),
                       static_cast<unsigned short>(widths[i]), ButtonHeight};
        x += widths[i] + ButtonGap;
    }
}

void Fill(Colour colour, int x, int y, int width, int height) {
    XSetForeground(box.x, box.gc, box.colours[colour]);
    XFillRectangle(box.x, box.window, box.gc, x, y, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
}

void Outline(Colour colour, int x, int y, int width, int height) {
    XSetForeground(box.x, box.gc, box.colours[colour]);
    XDrawRectangle(box.x, box.window, box.gc, x, y, static_cast<unsigned>(width - 1),
                   static_cast<unsigned>(height - 1));
}

void Text(XFontStruct* font, Colour colour, int x, int baseline, const char* text, int length) {
    XSetFont(box.x, box.gc, font->fid);
    XSetForeground(box.x, box.gc, box.colours[colour]);
    XDrawString(box.x, box.window, box.gc, x, baseline, text, length);
}

// The mark the icon flag asks for, in Windows' colours: a yellow triangle
// with "!", a red disc with a cross, a blue disc with "i" or "?".
void DrawIcon() {
    const int x = Margin;
    const int y = box.caption + Margin;
    const UINT icon = box.request->type & MB_ICONMASK;
    if (icon == MB_ICONWARNING) {
        XPoint corners[3] = {
            {static_cast<short>(x + IconSize / 2), static_cast<short>(y + 1)},
            {static_cast<short>(x + IconSize), static_cast<short>(y + IconSize - 2)},
            {static_cast<short>(x), static_cast<short>(y + IconSize - 2)}};
        XSetForeground(box.x, box.gc, box.colours[Warning]);
        XFillPolygon(box.x, box.window, box.gc, corners, 3, Convex, CoordModeOrigin);
        Fill(Ink, x + IconSize / 2 - 1, y + 10, 3, 11);
        Fill(Ink, x + IconSize / 2 - 1, y + 23, 3, 3);
        return;
    }
    XSetForeground(box.x, box.gc, box.colours[icon == MB_ICONERROR ? Error : Information]);
    XFillArc(box.x, box.window, box.gc, x, y, IconSize, IconSize, 0, 360 * 64);
    if (icon == MB_ICONERROR) {
        XSetForeground(box.x, box.gc, box.colours[White]);
        XSetLineAttributes(box.x, box.gc, 3, LineSolid, CapRound, JoinRound);
        XDrawLine(box.x, box.window, box.gc, x + 10, y + 10, x + 21, y + 21);
        XDrawLine(box.x, box.window, box.gc, x + 21, y + 10, x + 10, y + 21);
        XSetLineAttributes(box.x, box.gc, 0, LineSolid, CapButt, JoinMiter);
    } else if (icon == MB_ICONINFORMATION) {
        Fill(White, x + IconSize / 2 - 1, y + 7, 3, 3);
        Fill(White, x + IconSize / 2 - 1, y + 12, 3, 13);
    } else {
        const int width = TextWidth(box.captionFont, "?", 1);
        Text(box.captionFont, White, x + (IconSize - width) / 2,
             y + (IconSize + box.captionFont->ascent) / 2 - 1, "?", 1);
    }
}

void DrawButton(int index) {
    const Button& button = box.request->set->buttons[index];
    const XRectangle& r = box.buttons[index];
    const bool focused = index == box.focus.focused;
    Fill(Face, r.x, r.y, r.width, r.height);
    Outline(focused ? FocusEdge : Edge, r.x, r.y, r.width, r.height);
    const int length = static_cast<int>(strlen(button.text));
    const int width = TextWidth(box.font, button.text, length);
    const int tx = r.x + (r.width - width) / 2;
    const int baseline = r.y + (r.height + box.font->ascent - box.font->descent) / 2;
    if (focused) {
        // Windows' focused button: a second blue edge and a dotted frame
        // round its label.
        Outline(FocusEdge, r.x + 1, r.y + 1, r.width - 2, r.height - 2);
        XSetLineAttributes(box.x, box.gc, 0, LineOnOffDash, CapButt, JoinMiter);
        const char dots[2] = {1, 1};
        XSetDashes(box.x, box.gc, 0, dots, 2);
        Outline(Ink, r.x + 4, r.y + 4, r.width - 8, r.height - 8);
        XSetLineAttributes(box.x, box.gc, 0, LineSolid, CapButt, JoinMiter);
    }
    Text(box.font, Ink, tx, baseline, button.text, length);
}

void Draw() {
    Fill(Body, 0, 0, box.width, box.footerY);
    Fill(Footer, 0, box.footerY, box.width, box.height - box.footerY);
    if (!box.framed) {
        const char* caption = box.request->caption;
        Fill(Footer, 0, 0, box.width, box.caption);
        Text(box.captionFont, Ink, 8, (box.caption + box.captionFont->ascent) / 2, caption,
             static_cast<int>(strlen(caption)));
        Outline(Frame, 0, 0, box.width, box.height);
        Fill(Frame, 0, box.caption - 1, box.width, 1);
    }
    if (HasIcon()) {
        DrawIcon();
    }
    for (int i = 0; i < box.lineCount; ++i) {
        Text(box.font, Ink, box.textX, box.textY + box.font->ascent + i * LineHeight(),
             box.lines[i].text, box.lines[i].length);
    }
    for (int i = 0; i < box.request->set->count; ++i) {
        DrawButton(i);
    }
    XFlush(box.x);
}

void SetTitle(const char* caption) {
    // WM_NAME is Latin-1, as the caption is; _NET_WM_NAME is UTF-8.
    XStoreName(box.x, box.window, caption);
    char utf8[512];
    size_t length = 0;
    for (const char* c = caption; *c != '\0' && length + 2 < sizeof utf8; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x80) {
            utf8[length++] = static_cast<char>(byte);
        } else {
            utf8[length++] = static_cast<char>(0xc0 | (byte >> 6));
            utf8[length++] = static_cast<char>(0x80 | (byte & 0x3f));
        }
    }
    XChangeProperty(box.x, box.window, XInternAtom(box.x, "_NET_WM_NAME", False),
                    XInternAtom(box.x, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<unsigned char*>(utf8), static_cast<int>(length));
}

// The X window of a program's window, or 0 (another driver, or none).
::Window XWindowOf(const compat::Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || window->surface == nullptr ||
        !SDL_GetWindowWMInfo(window->surface->sdl, &info) || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

// What a window manager is told: a dialog of fixed size, over its owner,
// whose close is offered only where it presses a button.
void DescribeToWindowManager(::Window owner) {
    XSizeHints* size = XAllocSizeHints();
    if (size != nullptr) {
        size->flags = PPosition | PMinSize | PMaxSize;
        size->min_width = size->max_width = box.width;
        size->min_height = size->max_height = box.height;
        XSetWMNormalHints(box.x, box.window, size);
        XFree(size);
    }
    XWMHints* hints = XAllocWMHints();
    if (hints != nullptr) {
        hints->flags = InputHint | StateHint;
        hints->input = True;
        hints->initial_state = NormalState;
        XSetWMHints(box.x, box.window, hints);
        XFree(hints);
    }
    XClassHint* names = XAllocClassHint();
    if (names != nullptr) {
        names->res_name = program_invocation_short_name;
        names->res_class = program_invocation_short_name;
        XSetClassHint(box.x, box.window, names);
        XFree(names);
    }
    XSetWMProtocols(box.x, box.window, &box.deleteWindow, 1);
    const Atom dialog = XInternAtom(box.x, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(box.x, box.window, XInternAtom(box.x, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
    if (owner != 0) {
        XSetTransientForHint(box.x, box.window, owner);
    }
    if (box.request->set->escape < 0) {
        // Motif's hints: moving only, no close.
        const long motif[5] = {1, 1 << 2, 0, 0, 0};
        const Atom name = XInternAtom(box.x, "_MOTIF_WM_HINTS", False);
        XChangeProperty(box.x, box.window, name, name, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(motif), 5);
    }
}

unsigned long Allocate(const unsigned short rgb[3]) {
    XColor colour{};
    colour.red = static_cast<unsigned short>(rgb[0] * 257);
    colour.green = static_cast<unsigned short>(rgb[1] * 257);
    colour.blue = static_cast<unsigned short>(rgb[2] * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    const int screen = DefaultScreen(box.x);
    if (XAllocColor(box.x, DefaultColormap(box.x, screen), &colour) == 0) {
        const bool light = rgb[0] + rgb[1] + rgb[2] > 3 * 0x80;
        return light ? WhitePixel(box.x, screen) : BlackPixel(box.x, screen);
    }
    return colour.pixel;
}

// The key as Windows names it; 0 for a key that does nothing in a box.
UINT VirtualKeyOf(XKeyEvent* event, bool* shift) {
    char typed[8];
    KeySym key = NoSymbol;
    XLookupString(event, typed, sizeof typed, &key, nullptr);
    *shift = (event->state & ShiftMask) != 0;
    switch (key) {
    case XK_Return:
    case XK_KP_Enter:
        return VK_RETURN;
    case XK_space:
    case XK_KP_Space:
        return VK_SPACE;
    case XK_Escape:
        return VK_ESCAPE;
    case XK_ISO_Left_Tab:
        *shift = true;
        return VK_TAB;
    case XK_Tab:
        return VK_TAB;
    case XK_Left:
    case XK_KP_Left:
        return VK_LEFT;
    case XK_Right:
    case XK_KP_Right:
        return VK_RIGHT;
    case XK_Up:
    case XK_KP_Up:
        return VK_UP;
    case XK_Down:
    case XK_KP_Down:
        return VK_DOWN;
    default:
        break;
    }
    if ((event->state & ControlMask) != 0) {
        return 0;
    }
    if (key >= XK_a && key <= XK_z) {
        return static_cast<UINT>('A' + (key - XK_a));
    }
    return key >= XK_A && key <= XK_Z ? static_cast<UINT>(key) : 0;
}

int ButtonAt(int x, int y) {
    for (int i = 0; i < box.request->set->count; ++i) {
        const XRectangle& r = box.buttons[i];
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) {
            return i;
        }
    }
    return -1;
}

void TakeFocus() {
    XSetInputFocus(box.x, box.window, RevertToPointerRoot, CurrentTime);
}

// One event: the index of the button it pressed, or -1.
int Handle(XEvent& event) {
    if (event.xany.window != box.window) {
        return -1;
    }
    switch (event.type) {
    case Expose:
        if (event.xexpose.count == 0) {
            Draw();
        }
        // Viewable by now: under a window manager the focus asked for on
        // the map may have come before the frame was.
        if (!box.exposed) {
            box.exposed = true;
            TakeFocus();
        }
        break;
    case MapNotify:
        TakeFocus();
        break;
    case DestroyNotify:
        box.destroyed = true;
        break;
    case KeyPress: {
        bool shift = false;
        const int before = box.focus.focused;
        const UINT key = VirtualKeyOf(&event.xkey, &shift);
        const int pressed = key != 0 ? PressBoxKey(&box.focus, key, shift) : -1;
        if (box.focus.focused != before) {
            DrawButton(before);
            DrawButton(box.focus.focused);
            XFlush(box.x);
        }
        return pressed;
    }
    case ButtonPress:
        if (event.xbutton.button == Button1) {
            box.held = ButtonAt(event.xbutton.x, event.xbutton.y);
            if (box.held >= 0 && box.held != box.focus.focused) {
                const int before = box.focus.focused;
                box.focus.focused = box.held;
                DrawButton(before);
                DrawButton(box.held);
                XFlush(box.x);
            }
        }
        break;
    case ButtonRelease:
        if (event.xbutton.button == Button1) {
            const int held = box.held;
            box.held = -1;
            if (held >= 0 && ButtonAt(event.xbutton.x, event.xbutton.y) == held) {
                return held;
            }
        }
        break;
    case ClientMessage:
        if (event.xclient.message_type == box.protocols &&
            static_cast<Atom>(event.xclient.data.l[0]) == box.deleteWindow) {
            return PressBoxKey(&box.focus, VK_ESCAPE, false);
        }
        break;
    default:
        break;
    }
    return -1;
}

// Waits for the events until a button is pressed, the box is destroyed or
// an end signal comes.
XBoxEnd Run(int* pressed) {
    const int fd = ConnectionNumber(box.x);
    for (;;) {
        while (XPending(box.x) > 0) {
            XEvent event;
            XNextEvent(box.x, &event);
            const int button = Handle(event);
            if (button >= 0) {
                *pressed = button;
                return XBoxEnd::Pressed;
            }
            if (box.destroyed) {
                return XBoxEnd::Destroyed;
            }
        }
        if (AskedToEnd()) {
            return XBoxEnd::Signalled;
        }
        // A time limit as well: a signal between the look and the wait.
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 250) < 0 && errno != EINTR) {
            return XBoxEnd::Destroyed;
        }
        if (box.destroyed) {
            return XBoxEnd::Destroyed;
        }
    }
}

// The program's window that had the keyboard gets it back.
void GiveFocusBack(::Window program) {
    if (program == 0 || box.destroyed) {
        return;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(box.x, program, &attributes) != 0 &&
        attributes.map_state == IsViewable) {
        XSetInputFocus(box.x, program, RevertToPointerRoot, CurrentTime);
    }
}

::Window ProgramWindow(const BoxRequest& request) {
    if (request.owner != nullptr) {
        return XWindowOf(request.owner);
    }
    const compat::Window* focused = LookupWindow(FocusWindow());
    return focused != nullptr && focused->visible && !focused->minimized ? XWindowOf(focused) : 0;
}

void Close() {
    if (box.window != 0 && !box.destroyed) {
        XDestroyWindow(box.x, box.window);
    }
    if (box.gc != nullptr) {
        XFreeGC(box.x, box.gc);
    }
    if (box.font != nullptr) {
        XFreeFont(box.x, box.font);
    }
    if (box.captionFont != nullptr && box.captionFont != box.font) {
        XFreeFont(box.x, box.captionFont);
    }
    XSync(box.x, False);
    XSetErrorHandler(programErrors);
    XCloseDisplay(box.x);
    box = XBox{};
}

} // namespace

XBoxEnd ShowXBox(const BoxRequest& request, int* pressed, char* why, size_t size) {
    box = XBox{};
    box.x = XOpenDisplay(nullptr);
    if (box.x == nullptr) {
        snprintf(why, size, "cannot open the X display %s", XDisplayName(nullptr));
        return XBoxEnd::CannotOpen;
    }
    programErrors = XSetErrorHandler(OnBoxError);
    box.font = XLoadQueryFont(box.x, TextFont);
    box.font = box.font != nullptr ? box.font : XLoadQueryFont(box.x, AnyTextFont);
    if (box.font == nullptr) {
        snprintf(why, size, "the X core fonts (package xfonts-base) are missing");
        Close();
        return XBoxEnd::NoFonts;
    }
    box.captionFont = XLoadQueryFont(box.x, CaptionFont);
    box.captionFont = box.captionFont != nullptr ? box.captionFont : box.font;
    box.request = &request;
    box.focus = FocusOnOpening(request);
    box.held = -1;
    box.framed = WindowManagerRuns();
    SplitLines(request.text);
    Lay();
    for (size_t i = 0; i < sizeof Rgb / sizeof Rgb[0]; ++i) {
        box.colours[i] = Allocate(Rgb[i]);
    }
    const int screen = DefaultScreen(box.x);
    const ::Window program = ProgramWindow(request);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = box.colours[Body];
    attributes.event_mask =
        ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    box.window = XCreateWindow(
        box.x, RootWindow(box.x, screen), (DisplayWidth(box.x, screen) - box.width) / 2,
        (DisplayHeight(box.x, screen) - box.height) / 2, static_cast<unsigned>(box.width),
        static_cast<unsigned>(box.height), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixel | CWEventMask, &attributes);
    box.gc = XCreateGC(box.x, box.window, 0, nullptr);
    box.protocols = XInternAtom(box.x, "WM_PROTOCOLS", False);
    box.deleteWindow = XInternAtom(box.x, "WM_DELETE_WINDOW", False);
    SetTitle(request.caption);
    DescribeToWindowManager(request.owner != nullptr ? program : 0);
    XMapRaised(box.x, box.window);
    XFlush(box.x);
    const XBoxEnd end = Run(pressed);
    GiveFocusBack(program);
    Close();
    return end;
}

} // namespace compat
