/*
 * Turns key codes into rotation steps by searching one small table. PressKeyRuns looks up each
 * run's key once, then repeats PressRotationKey, which takes its angle from the shared
 * RotationStep.
 */
#include "engine/rotation_keys.h"

#include "engine/frame.h"
#include "platform/win32.h"

const RotationKey RotationKeys[RotationKeyCount] = {
    {VK_LEFT, "Left", 'L', RollObject, RollUniverse, 1},
    {VK_RIGHT, "Right", 'R', RollObject, RollUniverse, 0},
    {VK_UP, "Up", 'U', PitchObject, PitchUniverse, 1},
    {VK_DOWN, "Down", 'D', PitchObject, PitchUniverse, 0},
    {VK_NEXT, "Page Down", 'P', YawObject, YawUniverse, 1},
    {VK_END, "End", 'E', YawObject, YawUniverse, 0},
};

const RotationKey* FindRotationKey(uint32_t keyCode) {
    for (const RotationKey& key : RotationKeys) {
        if (key.keyCode == keyCode) {
            // The row's own address, valid for the whole run, so callers can keep it and tell keys
            // apart by pointer, as SameTurn does.
            return &key;
        }
    }
    return nullptr;
}

void PressRotationKey(const RotationKey& key, int32_t ctrl) {
    // Negating the sine alone gives the opposite angle, as the cosine of -a equals that of a.
    const float sinA = key.negative != 0 ? -RotationStep.sinStep : RotationStep.sinStep;
    (ctrl != 0 ? key.universe : key.object)(RotationStep.cosStep, sinA);
}

void PressKeyRuns(const KeyRun* runs, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const RotationKey* key = FindRotationKey(runs[i].keyCode);
        for (int32_t press = 0; key != nullptr && press < runs[i].presses; ++press) {
            PressRotationKey(*key, runs[i].ctrl);
        }
    }
}
