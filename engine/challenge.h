// The challenge: a fixed series of target orientations, each drawn as a
// ghost over the object of an object screen, with a line saying how far the
// object still is from it.
#pragma once

#include <cstdint>

#include "engine/frame.h"
#include "engine/overlay.h"
#include "engine/rotation_keys.h"

// The native entry switches it on for --challenge, the web entry for the
// page's ?challenge. The Instructions screen shows none of it.
extern const Overlay ChallengeOverlay;

constexpr int ChallengeTargetCount = 10;
// Half a step: closer than this, the target is matched.
constexpr double MatchDegrees = 2.24;

// The presses that carry the object from the reset to a target, in runs of
// one key.
constexpr int ChallengeRunLimit = 4;
struct ChallengeSequence {
    KeyRun runs[ChallengeRunLimit];
    int32_t runCount;
};
extern const ChallengeSequence ChallengeSequences[ChallengeTargetCount];

// The targets' frames, built from their sequences when first needed.
extern struct UnitVectorFrame ChallengeTargets[ChallengeTargetCount];

extern struct ChallengeState {
    int32_t target;  // shown on this screen, 0 to 9
    int32_t next;    // shown on the next screen entered
    int32_t matched; // 1 while the object is within MatchDegrees of the target
} ChallengeState;

// No targets built, the series at its start.
void ResetChallengeState();

// The presses of a target's sequence: its par.
int32_t ChallengePar(int32_t target);

// Presses each sequence's keys from the reset orientation and keeps where
// it ends; the frame and the step are left as they were.
void BuildChallengeTargets();
