// The least a program can do to show a 600 x 400 OpenGL window with SDL2:
// the reference for the real program's start-up, toggle and memory.
//
//   orvexa_bare_window idle
//     Opens the window and clears and swaps until it is asked to quit (SDL
//     turns SIGTERM into a quit event), as the program runs its menu.
//   orvexa_bare_window toggle [count]
//     Closes and reopens the window and its context, presenting the first
//     frame again; prints the median time in microseconds.
//   ... bitmap (after either)
//     Each frame also draws one 8 x 8 glBitmap: what the GL driver takes for
//     the least text, the share of the program's figures that is its.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_common.h"

namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool drawBitmap = false;

const GLubyte Block[8] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};

bool Open() {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    window = SDL_CreateWindow("bare", 0, 0, 600, 400, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr || SDL_GL_MakeCurrent(window, context) != 0) {
        return false;
    }
    SDL_ShowWindow(window);
    glViewport(0, 0, 600, 400);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    return true;
}

void Close() {
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

// Returns false once a quit event has arrived.
bool Frame() {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) {
        quit = quit || event.type == SDL_QUIT;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    if (drawBitmap) {
        glRasterPos2f(0.0f, 0.0f); // the middle of the window
        glBitmap(8, 8, 4.0f, 4.0f, 0.0f, 0.0f, Block);
    }
    SDL_GL_SwapWindow(window);
    return !quit;
}

// Closing and reopening the window and its context, and presenting the
// first frame again. Prints the median of `count` in microseconds.
int Toggles(int count) {
    if (!Open()) {
        return 1;
    }
    Frame();
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Close();
        if (!Open()) {
            return 1;
        }
        Frame();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::printf("%.0f\n", MedianOf(times));
    Close();
    return 0;
}

int Idle() {
    if (!Open()) {
        return 1;
    }
    while (Frame()) {
    }
    Close();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    const std::string mode = argc > 1 ? argv[1] : "";
    drawBitmap = std::string(argv[argc - 1]) == "bitmap";
    int status = 2;
    if (mode == "toggle") {
        const int count = argc > 2 && !(drawBitmap && argc == 3) ? std::atoi(argv[2]) : 10;
        status = Toggles(std::max(count, 1));
    } else if (mode == "idle") {
        status = Idle();
    } else {
        std::fprintf(stderr, "usage: %s toggle [count] [bitmap] | idle [bitmap]\n", argv[0]);
    }
    SDL_Quit();
    return status;
}
