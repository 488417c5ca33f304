// The real program's window, on the real platform: compat/ on SDL2 with
// Mesa's GL natively; built for the web, compat/web with OpenGL 1.1 on WebGL
// in a browser page, where every swap waits for the browser's next frame and
// the floor is one WebGL clear a frame.
//
//   orvexa_window_bench frames [frames-per-block [blocks]]
//     The frame rate of every screen against a floor loop in the same window
//     that only clears and swaps, in alternating blocks.
//   orvexa_window_bench toggle [count]
//     The work of a full-screen toggle: close, reopen, glyphs rebuilt, first
//     frame presented; prints the median time in microseconds.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/controller.h"
#include "bench/bench_common.h"
#include "app/main_loop.h"
#include "engine/frame.h"
#include "platform/display.h"
#include "platform/gl.h"

namespace {

// What a screen's frame rate should reach, as a share of the floor's.
#ifdef __EMSCRIPTEN__
constexpr double Target = 0.90;
#else
constexpr double Target = 0.95;
#endif

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Hands every waiting message to the window procedure, as the main loop does
// between frames.
void PumpMessages() {
    MSG msg = {};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            std::fprintf(stderr, "the window was closed during the benchmark\n");
            std::exit(1);
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// One pass of the main loop that draws: the controller's frame, then the swap.
void ProgramFrame() {
    PumpMessages();
    RunFrame();
    SwapBuffers(DisplayWindow.hDC);
}

// The least a frame can be in this window.
void FloorFrame() {
    PumpMessages();
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers(DisplayWindow.hDC);
}

// The floor plus one filled triangle about the size of the cube on the
// screen: what drawing anything at all costs the GL, for scale. A polygon
// of three vertices, as the program draws its faces (gl11 draws no other
// filled primitive).
void TriangleFrame() {
    PumpMessages();
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_POLYGON);
    glVertex2f(-0.8f, -0.8f);
    glVertex2f(0.8f, -0.8f);
    glVertex2f(0.0f, 0.8f);
    glEnd();
    SwapBuffers(DisplayWindow.hDC);
}

// The floor plus lines of text drawn by plain glBitmap calls in the GL,
// each line in a colour of its own: what the driver takes for text of the
// text screens' size, with no display lists and nothing of the program's.
// The lines start at the program's second text row: above 4.97 the raster
// position falls outside the view and a line draws nothing.
void BitmapTextFrame(int lines, int glyphsPerLine) {
    // A 9 x 13 glyph, rows padded to 4 bytes.
    static const GLubyte glyph[13 * 4] = {
        0xFF, 0x80, 0, 0, 0xC1, 0x80, 0, 0, 0xA2, 0x80, 0, 0, 0x94, 0x80, 0, 0, 0x88, 0x80, 0, 0,
        0x94, 0x80, 0, 0, 0xA2, 0x80, 0, 0, 0xC1, 0x80, 0, 0, 0xA2, 0x80, 0, 0, 0x94, 0x80, 0, 0,
        0x88, 0x80, 0, 0, 0x94, 0x80, 0, 0, 0xFF, 0x80, 0, 0};
    PumpMessages();
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -12.0f);
    for (int line = 0; line < lines; ++line) {
        glColor3f(line % 2 == 0 ? 1.0f : 0.0f, 1.0f, line % 3 == 0 ? 1.0f : 0.0f);
        glRasterPos2f(-6.0f, 4.6f - 0.41666666f * static_cast<float>(line));
        for (int i = 0; i < glyphsPerLine; ++i) {
            glBitmap(9, 13, 0.0f, 0.0f, 9.0f, 0.0f, glyph);
        }
    }
    SwapBuffers(DisplayWindow.hDC);
}

// A person holding the rotation keys: one latched key per frame, all six in turn.
const uint32_t HeldKeys[] = {VK_RIGHT, VK_DOWN, VK_END, VK_LEFT, VK_UP, VK_NEXT};

// Not a screen: the floor plus one triangle.
constexpr int TriangleScreen = -2;
// Not screens: the floor plus plain glBitmap lines, as many as the menu's
// (20 lines, 540 glyphs) and the Instructions' (8 lines, 240 glyphs).
constexpr int MenuTextScreen = -3;
constexpr int InstructionsTextScreen = -4;

double TimeProgramFrames(int row, int frames, int& keyTurn) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        if (row == TriangleScreen) {
            TriangleFrame();
            continue;
        }
        if (row == MenuTextScreen || row == InstructionsTextScreen) {
            row == MenuTextScreen ? BitmapTextFrame(20, 27) : BitmapTextFrame(8, 30);
            continue;
        }
        if (row >= 0) {
            KeyLatch.keyPending = 1;
            KeyLatch.keyCode = HeldKeys[keyTurn++ % 6];
        }
        ProgramFrame();
    }
    return Seconds(Clock::now() - start);
}

double TimeFloorFrames(int frames) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        FloorFrame();
    }
    return Seconds(Clock::now() - start);
}

// The controller's state for the screen of `row` (or the menu).
void EnterScreen(int row) {
    if (row == MenuScreen) {
        menuActive = 1;
        selection = 0;
    } else if (row >= 0) {
        menuActive = 0;
        selection = row;
        resetPending = 1;
    }
}

// Runs one screen (or a row for scale) against the floor in alternating
// blocks and prints its line; true when the median ratio reaches the target.
bool MeasureScreen(const char* name, int row, int frames, int blocks, int& keyTurn) {
    EnterScreen(row);
    // Warm both loops up: the glyph bitmaps, the driver's caches.
    TimeProgramFrames(row, frames, keyTurn);
    TimeFloorFrames(frames);

    std::vector<double> ratios;
    double programTime = 0.0;
    double floorTime = 0.0;
    for (int b = 0; b < blocks; ++b) {
        // Take turns at going first, so neither loop always follows the other.
        double p = 0.0;
        double f = 0.0;
        if (b % 2 == 0) {
            p = TimeProgramFrames(row, frames, keyTurn);
            f = TimeFloorFrames(frames);
        } else {
            f = TimeFloorFrames(frames);
            p = TimeProgramFrames(row, frames, keyTurn);
        }
        programTime += p;
        floorTime += f;
        ratios.push_back(f / p);
    }
    const double ratio = MedianOf(ratios);
    const double worst = *std::min_element(ratios.begin(), ratios.end());
    const bool met = ratio >= Target;
    std::printf("%-34s %10.0f %10.0f %8.3f %8.3f %s\n", name, frames * blocks / programTime,
                frames * blocks / floorTime, ratio, worst,
                met || row < MenuScreen ? "" : "below the target");
    std::fflush(stdout);
    return met;
}

int FrameRates(int frames, int blocks) {
    DisplayWindow.fullscreen = false;
    displayWindowProc = WindowProc;
    if (!OpenDisplayWindow(ProgramTitle, 600, 400, 16, false)) {
        return 1;
    }
    ResetOrientation();
#ifndef __EMSCRIPTEN__
    // (The page's runner names the browser's WebGL renderer.)
    std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
#endif
    std::printf("Frame rate in the 600 x 400 window against a loop that only clears and swaps\n");
    std::printf("(%d blocks of %d frames each, alternating; the ratio is the median of the "
                "blocks' ratios)\n",
                blocks, frames);
    std::printf("%-34s %10s %10s %8s %8s\n", "screen", "fps", "floor fps", "ratio", "worst");

    bool allMet = true;
    int keyTurn = 0;
    // Every screen a few times first: whatever runs the code (a browser's
    // WebAssembly compiler above all) brings it to its final speed only once
    // it has run a while, and the first screen measured would pay for that.
    for (int pass = 0; pass < 3; ++pass) {
        for (const BenchScreen& screen : BenchScreens) {
            EnterScreen(screen.row);
            TimeProgramFrames(screen.row, frames, keyTurn);
        }
        TimeFloorFrames(frames);
    }
    for (const BenchScreen& screen : BenchScreens) {
        allMet = MeasureScreen(screen.name, screen.row, frames, blocks, keyTurn) && allMet;
    }
    MeasureScreen("(floor + one triangle, for scale)", TriangleScreen, frames, blocks, keyTurn);
#ifndef __EMSCRIPTEN__
    // (gl11 draws bitmaps from display lists only.)
    MeasureScreen("(floor + 20 glBitmap lines, 540 glyphs)", MenuTextScreen, frames, blocks,
                  keyTurn);
    MeasureScreen("(floor + 8 glBitmap lines, 240 glyphs)", InstructionsTextScreen, frames, blocks,
                  keyTurn);
#endif
    std::printf("%s %.2f of the floor.\n",
                allMet ? "Every screen at or above" : "Some screen below", Target);
    CloseDisplayWindow();
    return 0;
}

// A toggle's work in the window mode every display offers: the whole display
// window closed and opened again, its glyph lists rebuilt, and the next
// frame presented. Prints the median of `count` toggles in microseconds.
int Toggles(int count) {
    DisplayWindow.fullscreen = false;
    displayWindowProc = WindowProc;
    if (!OpenDisplayWindow(ProgramTitle, 600, 400, 16, false)) {
        return 1;
    }
    ResetOrientation();
    ProgramFrame();
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const Clock::time_point start = Clock::now();
        CloseDisplayWindow();
        if (!OpenDisplayWindow(ProgramTitle, 600, 400, 16, false)) {
            return 1;
        }
        ProgramFrame();
        times.push_back(Seconds(Clock::now() - start) * 1e6);
    }
    std::printf("%.0f\n", MedianOf(times));
    CloseDisplayWindow();
    return 0;
}

#ifdef __EMSCRIPTEN__
// The page's runner waits for this; main's return does not reach the page.
// clang-format off
EM_JS(void, BenchmarkEnded, (int status), {
    if (Module["onBenchmarkEnded"]) {
        Module["onBenchmarkEnded"](status);
    }
});
// clang-format on
#else
void BenchmarkEnded(int) {}
#endif

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "frames") {
        const int frames = argc > 2 ? std::atoi(argv[2]) : 60;
        const int blocks = argc > 3 ? std::atoi(argv[3]) : 15;
        const int status = FrameRates(std::max(frames, 1), std::max(blocks, 1));
        BenchmarkEnded(status);
        return status;
    }
    if (mode == "toggle") {
        return Toggles(std::max(argc > 2 ? std::atoi(argv[2]) : 10, 1));
    }
    std::fprintf(stderr, "usage: %s frames [frames-per-block [blocks]] | toggle [count]\n",
                 argv[0]);
    return 2;
}
