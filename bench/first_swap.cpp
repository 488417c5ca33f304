// Preloaded (LD_PRELOAD) into a program to tell orvexa_startup_bench when the
// program has presented its first frame: once the first SDL_GL_SwapWindow has
// returned, one byte goes to the file descriptor named in
// ORVEXA_BENCH_SWAP_FD. The program itself is not changed.
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap real = [] {
        Swap swap = nullptr;
        void* symbol = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        std::memcpy(&swap, &symbol, sizeof swap);
        return swap;
    }();
    static bool told = false;
    real(window);
    if (!told) {
        told = true;
        if (const char* fd = std::getenv("ORVEXA_BENCH_SWAP_FD")) {
            const char mark = 'F';
            if (write(std::atoi(fd), &mark, 1) != 1) {
                _exit(101);
            }
            close(std::atoi(fd));
        }
    }
}
