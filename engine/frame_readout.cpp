#include "engine/frame_readout.h"

#include <cmath>

#include "engine/models.h"
#include "platform/gl.h"
#include "platform/text.h"

int32_t frameReadout = 0;
struct ReadoutTurns ReadoutTurns = {0, TurnFrame::None};

void ResetFrameReadoutState() {
    frameReadout = 0;
    ResetReadoutTurns();
}

namespace {

// Orange: no face, menu line or instruction line has it, so the readout can
// be told from the picture under it.
constexpr RGBColour ReadoutColour = {1.0f, 0.6f, 0.0f};

// The text grid's lower rows, below every object at its reset orientation;
// one cell per number, so the columns line up in the proportional font.
// The widest a number cell can be, "-0.0001234567" or "x.y +0.00e+00", is
// about 110 pixels of the 18-pixel font; 18 columns are 120 pixels in the
// 600 x 400 window and more full screen, so neighbours never touch.
constexpr int32_t FirstRow = 20;
constexpr int32_t LabelColumn = 0;
constexpr int32_t ValueColumns[4] = {9, 27, 45, 63};

double Dot(const Vec3f& a, const Vec3f& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}

void PrintCell(int32_t column, int32_t row, const char* format, double value) {
    SetTextCursor(column, row);
    PrintText(format, value);
}

const char* FrameName(TurnFrame frame) {
    switch (frame) {
    case TurnFrame::Object:
        return "object";
    case TurnFrame::Universe:
        return "universe";
    default:
        return "none";
    }
}

} // namespace

void ResetReadoutTurns() {
    ReadoutTurns = {0, TurnFrame::None};
}

void NoteTurn(TurnFrame frame) {
    ++ReadoutTurns.count;
    ReadoutTurns.last = frame;
}

FrameMeasures MeasureFrame(const struct UnitVectorFrame& frame) {
    const Vec3f* const axes[3] = {&frame.xAxis, &frame.yAxis, &frame.zAxis};
    FrameMeasures measures = {};
    for (int i = 0; i < 3; ++i) {
        measures.length[i] = std::sqrt(Dot(*axes[i], *axes[i]));
        measures.dot[i] = Dot(*axes[i], *axes[(i + 1) % 3]);
        measures.departure = std::fmax(measures.departure, std::fabs(measures.length[i] - 1.0));
        measures.departure = std::fmax(measures.departure, std::fabs(measures.dot[i]));
    }
    return measures;
}

void DrawFrameReadout() {
    if (frameReadout == 0) {
        return;
    }
    const FrameMeasures measures = MeasureFrame(UnitVectorFrame);
    const Vec3f* const axes[3] = {&UnitVectorFrame.xAxis, &UnitVectorFrame.yAxis,
                                  &UnitVectorFrame.zAxis};
    static const char* const AxisLabels[3] = {"x axis", "y axis", "z axis"};
    static const char* const LengthFormats[3] = {"|x| %.9f", "|y| %.9f", "|z| %.9f"};
    static const char* const DotFormats[3] = {"x.y %+.2e", "y.z %+.2e", "z.x %+.2e"};

    // The text plane of the other screens; the colour goes before each cursor.
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -12.0f);
    glColor3f(ReadoutColour.red, ReadoutColour.green, ReadoutColour.blue);
    for (int i = 0; i < 3; ++i) {
        const int32_t row = FirstRow + i;
        SetTextCursor(LabelColumn, row);
        PrintText(AxisLabels[i]);
        // The floats as stored, to the 7 digits a float holds.
        PrintCell(ValueColumns[0], row, "%#.7g", static_cast<double>(axes[i]->x));
        PrintCell(ValueColumns[1], row, "%#.7g", static_cast<double>(axes[i]->y));
        PrintCell(ValueColumns[2], row, "%#.7g", static_cast<double>(axes[i]->z));
        PrintCell(ValueColumns[3], row, LengthFormats[i], measures.length[i]);
    }
    const int32_t dotRow = FirstRow + 3;
    SetTextCursor(LabelColumn, dotRow);
    PrintText("dots");
    for (int i = 0; i < 3; ++i) {
        PrintCell(ValueColumns[i], dotRow, DotFormats[i], measures.dot[i]);
    }
    const int32_t turnRow = FirstRow + 4;
    SetTextCursor(LabelColumn, turnRow);
    PrintText("turns %u, last: %s", static_cast<unsigned>(ReadoutTurns.count),
              FrameName(ReadoutTurns.last));
    PrintCell(ValueColumns[2], turnRow, "max(|len-1|, |dot|) %.3e", measures.departure);
}
