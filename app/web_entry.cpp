// The page's entry: the program's WinMain with an empty command line; when
// it returns, the page says the program has ended. The page's ?frame asks for
// the frame readout, as --frame does on the native program, and ?challenge
// the challenge, as --challenge does.
#include <emscripten.h>

#include "platform/win32.h"
#include "engine/challenge.h"
#include "engine/frame_readout.h"

// clang-format off
EM_JS(void, WebProgramEnded, (int status), {
    if (Module["onProgramEnded"]) {
        Module["onProgramEnded"](status);
    }
});

EM_JS(int, WebFrameReadoutAsked, (), {
    return Module["frameReadout"] ? 1 : 0;
});

EM_JS(int, WebChallengeAsked, (), {
    return Module["challenge"] ? 1 : 0;
});
// clang-format on

int main() {
    // The challenge draws before the readout.
    if (WebChallengeAsked() != 0) {
        SwitchOnOverlay(ChallengeOverlay);
    }
    if (WebFrameReadoutAsked() != 0) {
        SwitchOnOverlay(FrameReadoutOverlay);
    }
    static char commandLine[] = "";
    const int status = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    WebProgramEnded(status);
    return status;
}
