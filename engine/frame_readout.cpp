#include "engine/frame_readout.h"

#include <cmath>

#include "engine/models.h"
#include "platform/gl.h"
#include "platform/text.h"

namespace {

// The text grid's lower rows, below every object at its reset orientation;
// one cell per number, so the columns line up in the proportional font.
// The widest a number cell can be, "-0.0001234567" or "x.y +0.00e+00", is
// about 110 pixels of the 18-pixel font; 18 columns are 120 pixels in the
// 600 x 400 window and more full screen, so neighbours never touch.
constexpr int32_t FirstRow = ReadoutFirstRow;
constexpr int32_t LabelColumn = 0;
constexpr int32_t ValueColumns[4] = {9, 27, 45, 63};

double Dot(const Vec3f& a, const Vec3f& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}

// Every demo screen is entered at the reset orientation.
constexpr struct UnitVectorFrame EntryFrame = {
    {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

constexpr double DegreesPerRadian = 57.295779513082320876798;
// An angle that prints as 0.000 degrees has no axis worth showing.
constexpr double NoAxisDegrees = 0.0005;

// 0, leaving v as it is, when v has length zero: it has no direction to
// scale to.
int32_t ScaleToUnit(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        v[i] /= length;
    }
    return 1;
}

int32_t ScaledToUnit(const Vec3f& v, double out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    return ScaleToUnit(out);
}

// A printed component of a unit axis: what rounds to zero prints as +0.000,
// never -0.000.
double Printed(double component) {
    return std::fabs(component) < 0.0005 ? 0.0 : component;
}

void PrintCell(int32_t column, int32_t row, const char* format, double value) {
    SetTextCursor(column, row);
    PrintText(format, value);
}

// Whose axes the last turn was about.
const char* LastTurnName() {
    if (ScreenTurns.last.key == nullptr) {
        return "none";
    }
    return ScreenTurns.last.ctrl != 0 ? "universe" : "object";
}

} // namespace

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

RelativeRotation RotationBetween(const struct UnitVectorFrame& from,
                                 const struct UnitVectorFrame& to) {
    const Vec3f* const fromAxes[3] = {&from.xAxis, &from.yAxis, &from.zAxis};
    const Vec3f* const toAxes[3] = {&to.xAxis, &to.yAxis, &to.zAxis};
    // The rotation R = B * A^T carries A's axes onto B's: its trace is the sum
    // of the axes' dot products, and its skew part (2 sin(angle) times the
    // axis) the sum of their cross products.
    double r[3][3] = {};
    double trace = 0.0;
    double skew[3] = {};
    for (int c = 0; c < 3; ++c) {
        double a[3];
        double b[3];
        if (ScaledToUnit(*fromAxes[c], a) == 0 || ScaledToUnit(*toAxes[c], b) == 0) {
            return {0.0, {0.0, 0.0, 0.0}, 0, 0};
        }
        trace += a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        skew[0] += a[1] * b[2] - a[2] * b[1];
        skew[1] += a[2] * b[0] - a[0] * b[2];
        skew[2] += a[0] * b[1] - a[1] * b[0];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                r[i][j] += b[i] * a[j];
            }
        }
    }
    const double cosAngle = std::fmin(1.0, std::fmax(-1.0, (trace - 1.0) / 2.0));
    RelativeRotation rotation = {std::acos(cosAngle) * DegreesPerRadian, {0.0, 0.0, 0.0}, 0, 1};
    if (rotation.degrees < NoAxisDegrees) {
        return rotation;
    }
    if (cosAngle >= 0.0) {
        for (int i = 0; i < 3; ++i) {
            rotation.axis[i] = skew[i];
        }
    } else {
        // Toward a half turn the skew part vanishes; the symmetric part,
        // (1 - cos) a a^T + cos I, still holds the axis a, best read from its
        // largest column, and the skew part still gives its sense.
        int k = 0;
        for (int i = 1; i < 3; ++i) {
            k = r[i][i] > r[k][k] ? i : k;
        }
        double sense = 0.0;
        for (int i = 0; i < 3; ++i) {
            rotation.axis[i] = (r[i][k] + r[k][i]) / 2.0 - (i == k ? cosAngle : 0.0);
            sense += rotation.axis[i] * skew[i];
        }
        if (sense < 0.0) {
            for (double& component : rotation.axis) {
                component = -component;
            }
        }
    }
    // Only a frame that is no rotation (a mirror's, say) leaves no axis here.
    rotation.hasAxis = ScaleToUnit(rotation.axis);
    return rotation;
}

namespace {

void DrawFrameReadout(const ScreenKind&) {
    const FrameMeasures measures = MeasureFrame(UnitVectorFrame);
    const Vec3f* const axes[3] = {&UnitVectorFrame.xAxis, &UnitVectorFrame.yAxis,
                                  &UnitVectorFrame.zAxis};
    static const char* const AxisLabels[3] = {"x axis", "y axis", "z axis"};
    static const char* const LengthFormats[3] = {"|x| %.9f", "|y| %.9f", "|z| %.9f"};
    static const char* const DotFormats[3] = {"x.y %+.2e", "y.z %+.2e", "z.x %+.2e"};

    // The colour goes before each cursor.
    StartTextPlane();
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
    PrintText("turns %u, last: %s", static_cast<unsigned>(ScreenTurns.count), LastTurnName());
    PrintCell(ValueColumns[2], turnRow, "max(|len-1|, |dot|) %.3e", measures.departure);

    const RelativeRotation sinceEntry = RotationBetween(EntryFrame, UnitVectorFrame);
    SetTextCursor(LabelColumn, FirstRow + 5);
    if (sinceEntry.hasDirection == 0) {
        PrintText("since entry no direction");
    } else if (sinceEntry.hasAxis == 0) {
        PrintText("since entry %.3f deg, no axis", sinceEntry.degrees);
    } else {
        PrintText("since entry %.3f deg about (%+.3f, %+.3f, %+.3f)", sinceEntry.degrees,
                  Printed(sinceEntry.axis[0]), Printed(sinceEntry.axis[1]),
                  Printed(sinceEntry.axis[2]));
    }
}

} // namespace

const Overlay FrameReadoutOverlay = {"frame readout",  nullptr, nullptr,
                                     DrawFrameReadout, nullptr, nullptr};
