#include "engine/rotation_keys.h"

#include "engine/frame.h"
#include "platform/win32.h"

const RotationKey RotationKeys[RotationKeyCount] = {
    {VK_LEFT, "Left", RollObject, RollUniverse, 1},
    {VK_RIGHT, "Right", RollObject, RollUniverse, 0},
    {VK_UP, "Up", PitchObject, PitchUniverse, 1},
    {VK_DOWN, "Down", PitchObject, PitchUniverse, 0},
    {VK_NEXT, "Page Down", YawObject, YawUniverse, 1},
    {VK_END, "End", YawObject, YawUniverse, 0},
};

const RotationKey* FindRotationKey(uint32_t keyCode) {
    for (const RotationKey& key : RotationKeys) {
        if (key.keyCode == keyCode) {
            return &key;
        }
    }
    return nullptr;
}

void PressRotationKey(const RotationKey& key, int32_t ctrl) {
    const float sinA = key.negative != 0 ? -RotationStep.sinStep : RotationStep.sinStep;
    (ctrl != 0 ? key.universe : key.object)(RotationStep.cosStep, sinA);
}
