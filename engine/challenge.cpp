#include "engine/challenge.h"

#include "engine/drawing_plane.h"
#include "engine/frame_readout.h"
#include "engine/wireframe.h"
#include "platform/gl.h"
#include "platform/text.h"
#include "platform/win32.h"

struct UnitVectorFrame ChallengeTargets[ChallengeTargetCount];
struct ChallengeState ChallengeState = {0, 0, 0};

// The keys that press each run, as the manual page lists them: a key alone
// turns about the object's axes, with Ctrl about the universe's.
const ChallengeSequence ChallengeSequences[ChallengeTargetCount] = {
    {{{VK_UP, 0, 10}, {VK_RIGHT, 0, 10}}, 2},
    {{{VK_END, 1, 10}, {VK_UP, 0, 10}}, 2},
    {{{VK_RIGHT, 0, 20}, {VK_DOWN, 1, 5}}, 2},
    {{{VK_DOWN, 0, 3}, {VK_LEFT, 1, 3}}, 2},
    {{{VK_NEXT, 0, 10}, {VK_UP, 1, 10}, {VK_RIGHT, 0, 5}}, 3},
    {{{VK_RIGHT, 1, 10}, {VK_END, 0, 10}}, 2},
    {{{VK_UP, 0, 6}, {VK_END, 0, 6}, {VK_RIGHT, 1, 6}}, 3},
    {{{VK_LEFT, 0, 15}, {VK_NEXT, 1, 15}}, 2},
    {{{VK_END, 0, 2}, {VK_DOWN, 1, 2}}, 2},
    {{{VK_DOWN, 0, 6}, {VK_LEFT, 0, 8}, {VK_UP, 0, 6}, {VK_END, 1, 4}}, 4},
};

namespace {

// The ghost's colours: no face, line or text has either.
constexpr RGBColour GhostColour = {0.55f, 0.55f, 1.0f};
constexpr RGBColour MatchedColour = {0.55f, 1.0f, 0.55f};

// The text grid's last row inside the view; with the readout shown, the row
// just above it.
constexpr int32_t LowestRow = 25;

// 1 once the targets are built.
int32_t targetsBuilt = 0;

void PrintChallengeLine(const RelativeRotation& toGo) {
    const int32_t row = OverlayOn(FrameReadoutOverlay) ? ReadoutFirstRow - 1 : LowestRow;
    const int32_t number = ChallengeState.target + 1;
    const int32_t par = ChallengePar(ChallengeState.target);
    const unsigned turns = ScreenTurns.count;
    StartTextPlane();
    glColor3f(ReadoutColour.red, ReadoutColour.green, ReadoutColour.blue);
    SetTextCursor(0, row);
    if (ChallengeState.matched != 0) {
        PrintText("target %d: matched in %u turns (par %d)", number, turns, par);
    } else if (toGo.hasDirection == 0) {
        PrintText("target %d: no direction, turns %u, par %d", number, turns, par);
    } else {
        PrintText("target %d: %.1f deg to go, turns %u, par %d", number, toGo.degrees, turns, par);
    }
}

void BuildTargetsOnce() {
    if (targetsBuilt == 0) {
        BuildChallengeTargets();
    }
}

// On entering an object screen: its target is the series' next.
void EnterChallenge(const ScreenKind& screen) {
    BuildTargetsOnce();
    if (screen.objectScreen == 0) {
        return;
    }
    ChallengeState.target = ChallengeState.next;
    ChallengeState.matched = 0;
}

// After the object is drawn: the current model as a wire frame at the
// target orientation, in the screen's projection, and the challenge's line.
void DrawChallenge(const ScreenKind& screen) {
    if (screen.objectScreen == 0) {
        return;
    }
    BuildTargetsOnce();
    const struct UnitVectorFrame& target = ChallengeTargets[ChallengeState.target];
    const RelativeRotation toGo = RotationBetween(UnitVectorFrame, target);
    // An axis of length zero has no angle to any target, so it matches none.
    ChallengeState.matched = toGo.hasDirection != 0 && toGo.degrees < MatchDegrees ? 1 : 0;
    if (ChallengeState.matched != 0) {
        // A match moves the series on from the next entry; after the last
        // target it starts again at the first.
        ChallengeState.next = (ChallengeState.target + 1) % ChallengeTargetCount;
    }

    // The same model and placement at the target's orientation, over the
    // object drawn.
    PlaceOnDrawingPlane();
    DrawPolylines(target, CurrentModel(), screen.projection,
                  ChallengeState.matched != 0 ? &MatchedColour : &GhostColour);

    PrintChallengeLine(toGo);
}

} // namespace

const Overlay ChallengeOverlay = {"challenge", EnterChallenge, nullptr, DrawChallenge,
                                  ResetChallengeState};

void ResetChallengeState() {
    for (struct UnitVectorFrame& target : ChallengeTargets) {
        target = {};
    }
    targetsBuilt = 0;
    ChallengeState = {0, 0, 0};
}

int32_t ChallengePar(int32_t target) {
    const ChallengeSequence& sequence = ChallengeSequences[target];
    int32_t presses = 0;
    for (int32_t i = 0; i < sequence.runCount; ++i) {
        presses += sequence.runs[i].presses;
    }
    return presses;
}

// The keys' own turns, so a target is exactly where its presses lead. They
// turn the one frame, so it is kept and put back.
void BuildChallengeTargets() {
    const struct UnitVectorFrame shownFrame = UnitVectorFrame;
    const struct RotationStep shownStep = RotationStep;
    for (int t = 0; t < ChallengeTargetCount; ++t) {
        ResetOrientation();
        const ChallengeSequence& sequence = ChallengeSequences[t];
        for (int32_t i = 0; i < sequence.runCount; ++i) {
            const KeyRun& run = sequence.runs[i];
            const RotationKey& key = *FindRotationKey(run.keyCode);
            for (int32_t press = 0; press < run.presses; ++press) {
                PressRotationKey(key, run.ctrl);
            }
        }
        ChallengeTargets[t] = UnitVectorFrame;
    }
    UnitVectorFrame = shownFrame;
    RotationStep = shownStep;
    targetsBuilt = 1;
}
