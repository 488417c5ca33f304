// The Instructions screen: the axes figure and the key summary over it.
#pragma once

#include <cstdint>

#include "engine/models.h"

struct InstructionLine {
    int32_t column;
    int32_t row;
    int32_t colourIndex;
    char text[60];
};

constexpr int InstructionLineCount = 8;

extern const RGBColour TextPalette[8];
extern const InstructionLine InstructionTable[InstructionLineCount];

int DrawInstructions();
