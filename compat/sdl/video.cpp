// SDL's video subsystem: started by the first call that needs a display, on
// the first driver that can show windows to a person.
// Refuses nothing itself: it keeps why the video did not start, for the
// calls that refuse (VideoProblem).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compat/sdl/objects.h"
#include "compat/sdl/x11.h"

namespace compat {

namespace {

enum VideoState { VideoNotTried, VideoReady, VideoUnavailable };
VideoState video = VideoNotTried;
char problem[256] = "";

// SDL's stand-ins for a display draw nowhere a person can see; unless asked
// for by name they do not count as a display.
bool UsableDriver(const char* name) {
    if (strcmp(name, "offscreen") == 0 || strcmp(name, "dummy") == 0 ||
        strcmp(name, "evdev") == 0) {
        return false;
    }
    if (strcmp(name, "x11") == 0) {
        return getenv("DISPLAY") != nullptr;
    }
    if (strcmp(name, "wayland") == 0) {
        return getenv("WAYLAND_DISPLAY") != nullptr;
    }
    return true;
}

// Adds one reason to the problem told when a call needs the display.
void Add(const char* reason) {
    const size_t used = strlen(problem);
    snprintf(problem + used, sizeof problem - used, "%s%s", used > 0 ? "; " : "", reason);
}

bool InitVideo() {
    char reason[160];
    if (getenv("SDL_VIDEODRIVER") != nullptr) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        snprintf(reason, sizeof reason, "SDL cannot start its %s video: %s",
                 getenv("SDL_VIDEODRIVER"), SDL_GetError());
        Add(reason);
        return false;
    }
    if (getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr) {
        Add("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!UsableDriver(name)) {
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        snprintf(reason, sizeof reason, "SDL cannot start its %s video: %s", name, SDL_GetError());
        Add(reason);
    }
    if (problem[0] == '\0') {
        Add("SDL has no video driver that shows windows");
    }
    return false;
}

} // namespace

bool StartVideo() {
    if (video == VideoNotTried) {
        // A closed window is the program's business, not a reason to quit.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (InitVideo()) {
            video = VideoReady;
            atexit(SDL_Quit);
            if (strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
                WatchXServer();
                // To see a window destroyed by another client.
                SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
            }
            SDL_StopTextInput(); // characters come from TranslateMessage
            SDL_DisableScreenSaver();
            ApplyCursor();
            // Not before: starting SDL's video may fork (D-Bus starting its
            // session bus), and a thread of ours holding a lock then, the
            // sanitizers' allocator's say, leaves the child waiting for ever.
            PrepareFonts();
        } else {
            video = VideoUnavailable;
        }
    }
    return video == VideoReady;
}

bool VideoStarted() {
    return video == VideoReady;
}

const char* VideoProblem() {
    return problem;
}

} // namespace compat
