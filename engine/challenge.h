// The challenge: a fixed series of target orientations, or one target of a
// teacher's own, each drawn as a ghost over the object of an object screen
// (its model and its three axes, dashed), with a line saying how far the
// object still is from it. N skips to the next target.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/frame.h"
#include "engine/overlay.h"
#include "engine/rotation_keys.h"

// The native entry switches it on for --challenge, the web entry for the
// page's ?challenge. The Instructions screen shows none of it.
extern const Overlay ChallengeOverlay;

constexpr int ChallengeTargetCount = 10;
// The key that skips the target shown.
constexpr uint32_t SkipTargetKey = 'N';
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
    int32_t skipped; // 1 once N has skipped this screen's target
} ChallengeState;

// No targets built, the series of ten at its start.
void ResetChallengeState();

// Whether a written sequence of presses (U10 R10 ^D5) can be a target:
// false, with what is wrong in words in `error`, when it is not a sequence.
bool CheckChallengeTarget(const char* sequence, char* error, size_t size);

// Replaces the series with one target: where the sequence leads from the
// reset, its par the sequence's presses. False, with what is wrong in words
// in `error`, when it is not a sequence; the series is then left as it was.
bool SetChallengeTarget(const char* sequence, char* error, size_t size);

// How many targets the series has: ten, or one set by SetChallengeTarget.
int32_t ChallengeSeriesLength();

// The presses of a target's sequence: its par.
int32_t ChallengePar(int32_t target);

// Presses each target's keys from the reset orientation and keeps where it
// ends; the frame and the step are left as they were.
void BuildChallengeTargets();
