#include "engine/challenge.h"

#include "engine/axes.h"
#include "engine/dashes.h"
#include "engine/drawing_plane.h"
#include "engine/frame_readout.h"
#include "engine/key_sequence.h"
#include "engine/overlay_lines.h"
#include "engine/wireframe.h"
#include "platform/gl.h"
#include "platform/win32.h"

struct UnitVectorFrame ChallengeTargets[ChallengeTargetCount];
struct ChallengeState ChallengeState = {0, 0, 0, 0};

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

// 1 once the targets are built.
int32_t targetsBuilt = 0;

// A target of one's own, when its runCount is not 0: the whole series.
KeySequence OwnTarget = {};

// The runs of a target's presses.
const KeyRun* TargetRuns(int32_t target, int32_t& count) {
    if (OwnTarget.runCount != 0) {
        count = OwnTarget.runCount;
        return OwnTarget.runs;
    }
    count = ChallengeSequences[target].runCount;
    return ChallengeSequences[target].runs;
}

void PrintChallengeLine(const RelativeRotation& toGo) {
    const int32_t number = ChallengeState.target + 1;
    const int32_t par = ChallengePar(ChallengeState.target);
    const unsigned turns = ScreenTurns.count;
    if (ChallengeState.matched != 0) {
        AddOverlayLine(ReadoutColour, "target %d: matched in %u turns (par %d)", number, turns,
                       par);
    } else if (ChallengeState.skipped != 0) {
        AddOverlayLine(ReadoutColour, "target %d skipped: next time target %d", number,
                       ChallengeState.next + 1);
    } else if (toGo.hasDirection == 0) {
        AddOverlayLine(ReadoutColour, "target %d: no direction, turns %u, par %d", number, turns,
                       par);
    } else {
        AddOverlayLine(ReadoutColour, "target %d: %.1f deg to go, turns %u, par %d", number,
                       toGo.degrees, turns, par);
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
    ChallengeState.skipped = 0;
}

// The series goes on from the next entry; after the last target it starts
// again at the first.
void MoveOnNextTime() {
    ChallengeState.next = (ChallengeState.target + 1) % ChallengeSeriesLength();
}

// N on an object screen gives up the target shown; once matched or skipped
// there is nothing more to give up.
int32_t ChallengeKey(const ScreenKind& screen, uint32_t keyCode) {
    if (screen.objectScreen == 0 || keyCode != SkipTargetKey) {
        return 0;
    }
    if (ChallengeState.matched == 0 && ChallengeState.skipped == 0) {
        ChallengeState.skipped = 1;
        MoveOnNextTime();
    }
    return 1;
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
        MoveOnNextTime();
    }

    // The same model and placement at the target's orientation, over the
    // object drawn, dashed so that it is told from the object even where
    // both are wire frames; and the target's axes, dashed, so that poses the
    // model's symmetry makes look alike are told apart.
    PlaceOnDrawingPlane();
    DrawPolylines(target, CurrentModel(), screen.projection,
                  ChallengeState.matched != 0 ? &MatchedColour : &GhostColour, DrawDashedSegment);
    DrawModelAxes(target, screen.projection, AxisLine::Dashed);

    PrintChallengeLine(toGo);
}

} // namespace

// One line: the target, the angle to go, the turns and the par.
const Overlay ChallengeOverlay = {"challenge",         EnterChallenge, nullptr, DrawChallenge,
                                  ResetChallengeState, ChallengeKey,   1};

void ResetChallengeState() {
    for (struct UnitVectorFrame& target : ChallengeTargets) {
        target = {};
    }
    targetsBuilt = 0;
    OwnTarget.runCount = 0;
    ChallengeState = {0, 0, 0, 0};
}

namespace {

// Where a sequence is read, aside, so that a refused one leaves the series
// alone.
KeySequence ReadTarget = {};

} // namespace

bool CheckChallengeTarget(const char* sequence, char* error, size_t size) {
    KeySequenceError fault = {};
    if (!ReadKeySequence(sequence, ReadTarget, fault)) {
        DescribeKeySequenceError(fault, error, size);
        return false;
    }
    return true;
}

bool SetChallengeTarget(const char* sequence, char* error, size_t size) {
    if (!CheckChallengeTarget(sequence, error, size)) {
        return false;
    }
    OwnTarget = ReadTarget;
    targetsBuilt = 0;
    ChallengeState = {0, 0, 0, 0};
    return true;
}

int32_t ChallengeSeriesLength() {
    return OwnTarget.runCount != 0 ? 1 : ChallengeTargetCount;
}

int32_t ChallengePar(int32_t target) {
    int32_t count = 0;
    const KeyRun* runs = TargetRuns(target, count);
    int32_t presses = 0;
    for (int32_t i = 0; i < count; ++i) {
        presses += runs[i].presses;
    }
    return presses;
}

// The keys' own turns, so a target is exactly where its presses lead. They
// turn the one frame, so it is kept and put back.
void BuildChallengeTargets() {
    const struct UnitVectorFrame shownFrame = UnitVectorFrame;
    const struct RotationStep shownStep = RotationStep;
    for (int32_t t = 0; t < ChallengeSeriesLength(); ++t) {
        ResetOrientation();
        int32_t count = 0;
        const KeyRun* runs = TargetRuns(t, count);
        PressKeyRuns(runs, count);
        ChallengeTargets[t] = UnitVectorFrame;
    }
    UnitVectorFrame = shownFrame;
    RotationStep = shownStep;
    targetsBuilt = 1;
}
