// The objects behind the browser side's handles, and what its files share.
// A window is a canvas on the page; its GL context is a WebGL one on that
// canvas. Not part of the Windows API: only compat/web/*.cpp include it.
//
// What it asks of the page it runs in, which is the program's, not compat's:
//   id "stage"    the element the windows' canvases go in (without it, the
//                 page's body);
//   id "screen"   the element shown full screen, holding the stage and what
//                 the page shows with it (without it, the stage; without
//                 both, the page's root);
// and what it puts on the page itself, which the page's style may dress:
//   id "orvexa-window-N"        each window's canvas, N from 1;
//   id "orvexa-dialog-caption", "orvexa-dialog-text"  a message box's caption
//                 and text, in classes "orvexa-dialog-backdrop", "orvexa-dialog"
//                 ("-caption", "-body", "-icon", "-icon-<kind>", "-text",
//                 "-buttons").
// Keys are read from the whole document and focus from the window. Ctrl's
// state goes to the page as the event "orvexa-ctrl" on the document, its
// detail {held, latched} (keyboard.cpp says when Ctrl latches).
#pragma once

#include <emscripten/html5.h>

#include "compat/core/side.h"

namespace compat {

// A window's surface is a canvas.
struct Surface {
    int canvas; // the number in its canvas's id, "orvexa-window-N"
    int width;  // the client size it was made with
    int height;
};

// The canvas's CSS selector, for the HTML5 calls.
const char* CanvasSelector(const Window* window, char (&buffer)[40]);

// Keys: the DOM's names as Windows virtual keys, and the live modifiers.
UINT VirtualKeyFor(const EmscriptenKeyboardEvent& key);
bool IsExtendedKey(const EmscriptenKeyboardEvent& key);
void NoteModifiers(const EmscriptenKeyboardEvent& key, UINT virtualKey, bool down);
void ForgetModifiers();
bool CtrlHeld();
void KeysTaken(); // a frame has been drawn

// Gives the browser its turn: until the next frame may be drawn, or briefly.
void WaitForNextFrame();
void YieldBriefly();
void FramePresented();

} // namespace compat
