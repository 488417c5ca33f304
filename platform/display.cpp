/*
 * Opens and closes the one window that OpenGL draws in and sets the viewport and projection its
 * picture uses. OpenDisplayWindow acquires the class, display mode, window, device context and
 * rendering context in that order, storing the handles in DisplayWindow, and CloseDisplayWindow
 * reads the same variable to learn what there is to release. Sizes pass through ResizeViewport,
 * which lets the panel code decide where the picture goes. The window procedure must be set before
 * an open, and the GL calls need the context that the open makes current.
 */
#include "platform/display.h"

#include <cstring>

#include "platform/gl.h"
#include "platform/panel.h"
#include "platform/text.h"

// A null handle means not held, which is how CloseDisplayWindow can run after an open that stopped
// halfway. The variable hides its type's name, hence the word struct before the type.
struct DisplayWindow DisplayWindow = {nullptr, nullptr, nullptr, nullptr, false};
WNDPROC displayWindowProc = nullptr;

namespace {

// Registering, creating and unregistering must all use this same name.
const char windowClassName[] = "OpenGL";
// The question keeps the start-up title whatever the window is called.
const char questionCaption[] = "Orvexa by Tamsworth";

// Set while our context is current, so the close frees glyph lists only in
// the context that built them; an open that failed earlier has none.
bool contextCurrent = false;

void ShowOpenError(const char* text) {
    MessageBoxA(nullptr, text, "ERROR", MB_OK | MB_ICONWARNING);
}

void ShowShutdownError(const char* text) {
    MessageBoxA(nullptr, text, "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
}

// Steps after the class exists undo everything before reporting.
bool FailOpen(const char* text) {
    // Closing first puts back the display mode and the cursor, so a full-screen failure is not
    // reported in the mode being abandoned.
    CloseDisplayWindow();
    ShowOpenError(text);
    return false;
}

} // namespace

// Only clears the variables and releases nothing: with a window still open, its handles would be
// lost to CloseDisplayWindow.
void ResetDisplayState() {
    DisplayWindow = {};
    displayWindowProc = nullptr;
    contextCurrent = false;
}

// The width and height are the picture's in a window and the display mode's in full screen. A
// refused mode can still end in success, as a window, so callers learn the outcome from
// DisplayWindow.fullscreen and not from what they asked for.
bool OpenDisplayWindow(const char* title, int32_t width, int32_t height, int32_t bits,
                       bool fullscreen) {
    contextCurrent = false; // an open starts closed
    DisplayWindow.fullscreen = fullscreen;
    RECT windowRect;
    windowRect.left = 0;
    windowRect.top = 0;
    windowRect.right = width;
    windowRect.bottom = height;

    DisplayWindow.hInstance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass;
    // CS_OWNDC gives the window a device context of its own, so the pixel format and rendering
    // context set on it below stay with it between frames.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = displayWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = DisplayWindow.hInstance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = windowClassName;
    if (!RegisterClassA(&windowClass)) {
        ShowOpenError("Failed To Register The Window Class.");
        return false;
    }

    if (DisplayWindow.fullscreen) {
        DEVMODEA mode;
        std::memset(&mode, 0, sizeof(mode));
        // The size of the structure before its panning fields; headers that
        // know later fields make sizeof larger, and every system takes 148.
        mode.dmSize = 148;
        mode.dmPelsWidth = static_cast<DWORD>(width);
        mode.dmPelsHeight = static_cast<DWORD>(height);
        mode.dmBitsPerPel = static_cast<DWORD>(bits);
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
            if (MessageBoxA(nullptr,
                            "The Requested Fullscreen Mode Is Not Supported By\n"
                            "Your Video Card. Use Windowed Mode Instead?",
                            questionCaption, MB_YESNO | MB_ICONWARNING) == IDYES) {
                // The styles, the panel's extra height and the later close all read this flag, so
                // clearing it here is enough to carry on as a window.
                DisplayWindow.fullscreen = false;
            } else {
                MessageBoxA(nullptr, "Program Will Now Close.", "ERROR", MB_OK | MB_ICONERROR);
                return false;
            }
        }
    }

    DWORD exStyle;
    DWORD style;
    if (DisplayWindow.fullscreen) {
        exStyle = WS_EX_APPWINDOW;
        style = WS_POPUP;
        ShowCursor(FALSE);
    } else {
        exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
        style = WS_OVERLAPPEDWINDOW;
    }
    // A window grows by the panel; a display mode has no rows to spare.
    const int32_t clientHeight = height + (DisplayWindow.fullscreen ? 0 : PanelHeight());
    // With three panel lines PanelHeight gives 16 + 2 * 20 + 8 = 64, so a 480-row picture asks for
    // a client area of 544 rows.
    windowRect.bottom = clientHeight;
    // Grow the rectangle to the outer size that gives the requested client area.
    AdjustWindowRectEx(&windowRect, style, FALSE, exStyle);

    // The adjusted rectangle starts left of and above zero by the frame and caption, so the outer
    // size is a difference of its edges. A popup has no frame and keeps the size asked for.
    DisplayWindow.hWnd = CreateWindowExA(
        exStyle, windowClassName, title, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
        windowRect.right - windowRect.left, windowRect.bottom - windowRect.top, nullptr, nullptr,
        DisplayWindow.hInstance, nullptr);
    if (!DisplayWindow.hWnd) {
        return FailOpen("Window Creation Error.");
    }
    DisplayWindow.hDC = GetDC(DisplayWindow.hWnd);
    if (!DisplayWindow.hDC) {
        return FailOpen("Can't Create A GL Device Context.");
    }

    static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "the descriptor is 40 bytes");
    PIXELFORMATDESCRIPTOR pixelFormat;
    std::memset(&pixelFormat, 0, sizeof(pixelFormat));
    pixelFormat.nSize = static_cast<WORD>(sizeof(PIXELFORMATDESCRIPTOR));
    pixelFormat.nVersion = 1;
    pixelFormat.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pixelFormat.iPixelType = PFD_TYPE_RGBA;
    pixelFormat.cColorBits = static_cast<BYTE>(bits);
    pixelFormat.cDepthBits = 16;
    pixelFormat.iLayerType = PFD_MAIN_PLANE;
    // The result is the nearest format the device offers, not necessarily the bits asked for.
    // Indices start at 1, so 0 means failure. The format has to be set before wglCreateContext,
    // which makes a context for the format the DC has.
    const int formatIndex = ChoosePixelFormat(DisplayWindow.hDC, &pixelFormat);
    if (formatIndex == 0) {
        return FailOpen("Can't Find A Suitable PixelFormat.");
    }
    if (!SetPixelFormat(DisplayWindow.hDC, formatIndex, &pixelFormat)) {
        return FailOpen("Can't Set The PixelFormat.");
    }
    DisplayWindow.hRC = wglCreateContext(DisplayWindow.hDC);
    if (!DisplayWindow.hRC) {
        return FailOpen("Can't Create A GL Rendering Context.");
    }
    if (!wglMakeCurrent(DisplayWindow.hDC, DisplayWindow.hRC)) {
        return FailOpen("Can't Activate The GL Rendering Context.");
    }
    contextCurrent = true;

    ShowWindow(DisplayWindow.hWnd, SW_SHOW);
    SetForegroundWindow(DisplayWindow.hWnd);
    SetFocus(DisplayWindow.hWnd);
    // Whatever sizes arrived while the window appeared, set the requested one.
    ResizeViewport(width, clientHeight);
    if (!InitGraphicsState()) {
        return FailOpen("Initialization Failed.");
    }
    return true;
}

// The order matters: glyph lists need the current context to be deleted, the context is released
// before it is deleted, the DC goes back while its window exists, and the class can be
// unregistered only once its window is gone. A step that fails is reported and the rest still run.
void CloseDisplayWindow() {
    if (DisplayWindow.hRC && contextCurrent) {
        FreeTextFont();
    }
    if (DisplayWindow.fullscreen) {
        // A null mode returns to the settings stored in the registry. ShowCursor keeps a count, so
        // this TRUE balances the FALSE of the full-screen open.
        ChangeDisplaySettingsA(nullptr, 0);
        ShowCursor(TRUE);
    }
    if (DisplayWindow.hRC) {
        if (!wglMakeCurrent(nullptr, nullptr)) {
            ShowShutdownError("Release Of DC And RC Failed.");
        }
        if (!wglDeleteContext(DisplayWindow.hRC)) {
            ShowShutdownError("Release Rendering Context Failed.");
        }
        DisplayWindow.hRC = nullptr;
        contextCurrent = false;
    }
    if (DisplayWindow.hDC) {
        if (!ReleaseDC(DisplayWindow.hWnd, DisplayWindow.hDC)) {
            ShowShutdownError("Release Device Context Failed.");
        }
        DisplayWindow.hDC = nullptr;
    }
    if (DisplayWindow.hWnd) {
        if (!DestroyWindow(DisplayWindow.hWnd)) {
            ShowShutdownError("Could Not Release hWnd.");
        }
        DisplayWindow.hWnd = nullptr;
    }
    if (!UnregisterClassA(windowClassName, DisplayWindow.hInstance)) {
        ShowShutdownError("Could Not Unregister Class.");
    }
}

// Also called by the panel code to put the picture back after drawing its rows. A 640 x 544 window
// with a 64-row panel gets the viewport 0, 64, 640, 480 and the aspect 640 / 480.
void ResizeViewport(int32_t width, int32_t height) {
    // A zero height would divide by zero in the aspect ratio.
    if (height == 0) {
        height = 1;
    }
    // With no panel, the whole client area.
    const PictureArea picture = PlacePicture(width, height);
    glViewport(picture.x, picture.y, picture.width, picture.height);
    glMatrixMode(GL_PROJECTION);
    // gluPerspective multiplies the current matrix, so without this each resize would compound the
    // last projection.
    glLoadIdentity();
    gluPerspective(45.0, picture.aspect, static_cast<double>(0.1f), 100.0);
    // Modelview is left selected because StartTextPlane loads and translates without choosing a
    // mode; it would otherwise overwrite the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Needs the context current and DisplayWindow.hDC set: the glyph lists are created in that context
// from a font selected into that DC, so each open builds them again.
bool InitGraphicsState() {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    BuildTextFont(DisplayWindow.hDC);
    return true;
}
