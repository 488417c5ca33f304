// The objects behind the browser side's handles, and what its files share.
// A window is a canvas on the page; its GL context is a WebGL one on that
// canvas. Not part of the Windows API: only compat/web/*.cpp include it.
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

// Gives the browser its turn: until the next frame may be drawn, or briefly.
void WaitForNextFrame();
void YieldBriefly();
void FramePresented();

} // namespace compat
