#include "engine/instructions.h"

#include "engine/pipeline.h"
#include "engine/wireframe.h"
#include "platform/gl.h"
#include "platform/text.h"

const RGBColour TextPalette[8] = {
    {0.0f, 0.0f, 0.0f}, // black
    {1.0f, 0.0f, 0.0f}, // red
    {0.0f, 1.0f, 0.0f}, // green
    {0.0f, 0.0f, 1.0f}, // blue
    {0.0f, 1.0f, 1.0f}, // cyan
    {1.0f, 0.0f, 1.0f}, // magenta
    {1.0f, 1.0f, 0.0f}, // yellow
    {1.0f, 1.0f, 1.0f}, // white
};

// Green headings, blue key lines; the object's keys on the left, the universe's on the right.
const InstructionLine InstructionTable[InstructionLineCount] = {
    {0, 3, 2, "Object's Frame of Reference"},
    {0, 4, 3, "Roll: Left Arrow, Right Arrow"},
    {0, 5, 3, "Pitch: Up Arrow, Down Arrow"},
    {0, 6, 3, "Yaw: End, Pg Dn"},
    {36, 3, 2, "Universe's Frame of Reference"},
    {36, 4, 3, "Roll: CTL Left Arrow, CTL Right Arrow"},
    {36, 5, 3, "Pitch: CTL Up Arrow, CTL Down Arrow"},
    {36, 6, 3, "Yaw: CTL End, CTL Pg Dn"},
};

int DrawInstructions() {
    // The axes' origin lands 0.625 left of and below the centre; the depth
    // plays no part in the orthographic view.
    Placement = Vec3f{250.0f, -250.0f, -250.0f};
    currentModel = AxesModel;
    DrawWireOrtho();

    StartTextPlane();
    for (const InstructionLine& line : InstructionTable) {
        // Set before the cursor: the colour at the raster position is the text's.
        const RGBColour& colour = TextPalette[line.colourIndex];
        glColor3f(colour.red, colour.green, colour.blue);
        SetTextCursor(line.column, line.row);
        PrintText(line.text);
    }
    return 0;
}
