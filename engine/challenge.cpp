#include "engine/challenge.h"

#include "engine/frame_readout.h"
#include "engine/wireframe.h"
#include "platform/gl.h"
#include "platform/text.h"

int32_t challengeMode = 0;
struct UnitVectorFrame ChallengeTargets[ChallengeTargetCount];
struct ChallengeState ChallengeState = {0, 0, 0};

// The keys that press each run, as the manual page lists them: a key alone
// turns about the object's axes, with Ctrl about the universe's.
const ChallengeSequence ChallengeSequences[ChallengeTargetCount] = {
    // Up x10, Right x10
    {{{PitchObject, 1, 10}, {RollObject, 0, 10}}, 2},
    // Ctrl+End x10, Up x10
    {{{YawUniverse, 0, 10}, {PitchObject, 1, 10}}, 2},
    // Right x20, Ctrl+Down x5
    {{{RollObject, 0, 20}, {PitchUniverse, 0, 5}}, 2},
    // Down x3, Ctrl+Left x3
    {{{PitchObject, 0, 3}, {RollUniverse, 1, 3}}, 2},
    // Page Down x10, Ctrl+Up x10, Right x5
    {{{YawObject, 1, 10}, {PitchUniverse, 1, 10}, {RollObject, 0, 5}}, 3},
    // Ctrl+Right x10, End x10
    {{{RollUniverse, 0, 10}, {YawObject, 0, 10}}, 2},
    // Up x6, End x6, Ctrl+Right x6
    {{{PitchObject, 1, 6}, {YawObject, 0, 6}, {RollUniverse, 0, 6}}, 3},
    // Left x15, Ctrl+Page Down x15
    {{{RollObject, 1, 15}, {YawUniverse, 1, 15}}, 2},
    // End x2, Ctrl+Down x2
    {{{YawObject, 0, 2}, {PitchUniverse, 0, 2}}, 2},
    // Down x6, Left x8, Up x6, Ctrl+End x4
    {{{PitchObject, 0, 6}, {RollObject, 1, 8}, {PitchObject, 1, 6}, {YawUniverse, 0, 4}}, 4},
};

namespace {

// The ghost's colours: no face, line or text has either.
constexpr RGBColour GhostColour = {0.55f, 0.55f, 1.0f};
constexpr RGBColour MatchedColour = {0.55f, 1.0f, 0.55f};

// The text grid's last row inside the view; with the readout shown, the row
// just above it.
constexpr int32_t LowestRow = 25;

void PrintChallengeLine(const RelativeRotation& toGo) {
    const int32_t row = frameReadout != 0 ? ReadoutFirstRow - 1 : LowestRow;
    const int32_t number = ChallengeState.target + 1;
    const int32_t par = ChallengePar(ChallengeState.target);
    const unsigned turns = ReadoutTurns.count;
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -12.0f);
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

} // namespace

void ResetChallengeState() {
    challengeMode = 0;
    for (struct UnitVectorFrame& target : ChallengeTargets) {
        target = {};
    }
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

// The frame's own rotations, so a target is exactly where its presses lead.
void BuildChallengeTargets() {
    for (int t = 0; t < ChallengeTargetCount; ++t) {
        ResetOrientation();
        const ChallengeSequence& sequence = ChallengeSequences[t];
        for (int32_t i = 0; i < sequence.runCount; ++i) {
            const ChallengeRun& run = sequence.runs[i];
            const float sinA = run.negative != 0 ? -RotationStep.sinStep : RotationStep.sinStep;
            for (int32_t press = 0; press < run.presses; ++press) {
                run.rotate(RotationStep.cosStep, sinA);
            }
        }
        ChallengeTargets[t] = UnitVectorFrame;
    }
    ResetOrientation();
}

void StartChallengeVisit() {
    if (challengeMode == 0) {
        return;
    }
    ChallengeState.target = ChallengeState.next;
    ChallengeState.matched = 0;
}

void DrawChallenge(Projection projection) {
    if (challengeMode == 0) {
        return;
    }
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
    // object drawn; the object's own frame is put back at once.
    const struct UnitVectorFrame shown = UnitVectorFrame;
    UnitVectorFrame = target;
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
    DrawPolylines(CurrentModel(), projection,
                  ChallengeState.matched != 0 ? &MatchedColour : &GhostColour);
    UnitVectorFrame = shown;

    PrintChallengeLine(toGo);
}
