// The challenge: a fixed series of target orientations, each drawn as a
// ghost over the object of a demo screen, with a line saying how far the
// object still is from it.
#pragma once

#include <cstdint>

#include "engine/frame.h"
#include "engine/pipeline.h"

// 1: the object screens show the challenge. The program itself never sets
// it; the entries do, for --challenge and the page's ?challenge.
extern int32_t challengeMode;

constexpr int ChallengeTargetCount = 10;
// Half a step: closer than this, the target is matched.
constexpr double MatchDegrees = 2.24;

// A run of presses of one key: a rotation, its sine's sign, how many times.
struct ChallengeRun {
    void (*rotate)(float cosA, float sinA);
    int32_t negative;
    int32_t presses;
};

// The presses that carry the object from the reset to a target, in runs.
constexpr int ChallengeRunLimit = 4;
struct ChallengeSequence {
    ChallengeRun runs[ChallengeRunLimit];
    int32_t runCount;
};
extern const ChallengeSequence ChallengeSequences[ChallengeTargetCount];

// The targets' frames, built from their sequences at start-up.
extern struct UnitVectorFrame ChallengeTargets[ChallengeTargetCount];

extern struct ChallengeState {
    int32_t target;  // shown on this screen, 0 to 9
    int32_t next;    // shown on the next screen entered
    int32_t matched; // 1 while the object is within MatchDegrees of the target
} ChallengeState;

// The option off, no targets built, the series at its start.
void ResetChallengeState();

// The presses of a target's sequence: its par.
int32_t ChallengePar(int32_t target);

// Turns the frame through each sequence from the reset and keeps where it
// ends; leaves the frame at the reset orientation.
void BuildChallengeTargets();

// On entering an object screen: its target is the series' next.
void StartChallengeVisit();

// After the object is drawn: the current model as a wire frame at the
// target orientation, in the screen's projection, and the challenge's line.
// Nothing at all while challengeMode is 0.
void DrawChallenge(Projection projection);
