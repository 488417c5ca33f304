#include "engine/dashes.h"

#include <cmath>

#include "engine/drawing_plane.h"
#include "engine/wireframe.h"

namespace {

constexpr double Dash = 6.0 * PlanePixel;
constexpr double Gap = 4.0 * PlanePixel;

ScreenPoint Along(ScreenPoint a, ScreenPoint b, double t) {
    return ScreenPoint{static_cast<float>(a.x + t * (double(b.x) - a.x)),
                       static_cast<float>(a.y + t * (double(b.y) - a.y))};
}

} // namespace

int32_t CutIntoDashes(ScreenPoint a, ScreenPoint b, DashPiece pieces[DashLimit]) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // n dashes and n - 1 gaps fill the segment: n is the odd number nearest
    // to what fits at the nominal sizes.
    const double fits = (length + Gap) / (Dash + Gap);
    int32_t n = 2 * static_cast<int32_t>(std::floor((fits - 1.0) / 2.0 + 0.5)) + 1;
    n = n < 1 ? 1 : (n > DashLimit ? DashLimit : n);
    if (n == 1) {
        pieces[0] = DashPiece{a, b};
        return 1;
    }
    // In parts of the segment: every dash and every gap scaled alike.
    const double unit = 1.0 / (n * Dash + (n - 1) * Gap);
    for (int32_t i = 0; i < n; ++i) {
        const double start = i * (Dash + Gap) * unit;
        pieces[i] = DashPiece{Along(a, b, start), Along(a, b, start + Dash * unit)};
    }
    // The last dash ends on the segment's end, not a rounding short of it.
    pieces[n - 1].to = b;
    return n;
}

void DrawDashedSegment(ScreenPoint a, ScreenPoint b) {
    DashPiece pieces[DashLimit];
    const int32_t count = CutIntoDashes(a, b, pieces);
    for (int32_t i = 0; i < count; ++i) {
        DrawSegment(pieces[i].from, pieces[i].to);
    }
}
