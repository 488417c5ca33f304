#include "engine/frame_readout.h"

#include <cmath>

#include "engine/models.h"
#include "engine/orientation_forms.h"
#include "engine/overlay_lines.h"

namespace {

double Dot(const Vec3f& a, const Vec3f& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}

// Every demo screen is entered at the reset orientation.
constexpr struct UnitVectorFrame EntryFrame = {
    {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

// An angle that prints as 0.000 degrees has no axis worth showing.
constexpr double NoAxisDegrees = 0.0005;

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

// One line a row, a tab between cells: the label, then the numbers, so that
// their columns line up in every program's text.
void DrawFrameReadout(const ScreenKind&) {
    const FrameMeasures measures = MeasureFrame(UnitVectorFrame);
    const Vec3f* const axes[3] = {&UnitVectorFrame.xAxis, &UnitVectorFrame.yAxis,
                                  &UnitVectorFrame.zAxis};
    static const char* const AxisLines[3] = {"x axis\t%#.7g\t%#.7g\t%#.7g\t|x| %.9f",
                                             "y axis\t%#.7g\t%#.7g\t%#.7g\t|y| %.9f",
                                             "z axis\t%#.7g\t%#.7g\t%#.7g\t|z| %.9f"};
    // The matrix: the axes are its columns, each shown as a row, the floats
    // as stored to the 7 digits a float holds.
    for (int i = 0; i < 3; ++i) {
        AddOverlayLine(ReadoutColour, AxisLines[i], static_cast<double>(axes[i]->x),
                       static_cast<double>(axes[i]->y), static_cast<double>(axes[i]->z),
                       measures.length[i]);
    }
    AddOverlayLine(ReadoutColour, "dots\tx.y %+.2e\ty.z %+.2e\tz.x %+.2e", measures.dot[0],
                   measures.dot[1], measures.dot[2]);
    AddOverlayLine(ReadoutColour, "turns %u, last: %s\t\t\tmax(|len-1|, |dot|) %.3e",
                   static_cast<unsigned>(ScreenTurns.count), LastTurnName(), measures.departure);

    const RelativeRotation sinceEntry = RotationBetween(EntryFrame, UnitVectorFrame);
    if (sinceEntry.hasDirection == 0) {
        AddOverlayLine(ReadoutColour, "since entry no direction");
    } else if (sinceEntry.hasAxis == 0) {
        AddOverlayLine(ReadoutColour, "since entry %.3f deg, no axis", sinceEntry.degrees);
    } else {
        AddOverlayLine(ReadoutColour, "since entry %.3f deg about (%+.3f, %+.3f, %+.3f)",
                       sinceEntry.degrees, Printed(sinceEntry.axis[0], 3),
                       Printed(sinceEntry.axis[1], 3), Printed(sinceEntry.axis[2], 3));
    }

    const YawPitchRoll angles = YawPitchRollOf(UnitVectorFrame);
    const UnitQuaternion q = QuaternionOf(UnitVectorFrame);
    if (angles.hasDirection == 0) {
        AddOverlayLine(ReadoutColour, "degrees\tno direction");
        AddOverlayLine(ReadoutColour, "quaternion\tno direction");
        return;
    }
    AddOverlayLine(ReadoutColour, "degrees\tyaw %+.1f\tpitch %+.1f\troll %+.1f%s",
                   Printed(angles.yaw, 1), Printed(angles.pitch, 1), Printed(angles.roll, 1),
                   angles.gimbalLock != 0 ? "\tgimbal lock" : "");
    AddOverlayLine(ReadoutColour, "quaternion\tw %+.4f\tx %+.4f\ty %+.4f\tz %+.4f", Printed(q.w, 4),
                   Printed(q.x, 4), Printed(q.y, 4), Printed(q.z, 4));
}

} // namespace

const Overlay FrameReadoutOverlay = {"frame readout", nullptr, nullptr,         DrawFrameReadout,
                                     nullptr,         nullptr, ReadoutLineCount};
