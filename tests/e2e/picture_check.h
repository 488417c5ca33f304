// A check of one point of a picture: what colour the program draws at a
// point of its drawing plane, worked out by hand. What every program's
// expected pictures (views) are made of.
#pragma once

#include <cstdio>
#include <string>

#include "tests/support/session/session.h"

namespace e2e {

// One point to check: where on the drawing plane, and the colour there.
struct PictureCheck {
    const char* what;
    double u; // drawing-plane point
    double v;
    Rgb colour;
    int radius; // 0: the pixel itself; more: somewhere near, for lines
};

// The first failing check of a picture, or empty.
inline std::string FirstMismatch(const Image& image, const PictureCheck* checks, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const PictureCheck& c = checks[i];
        Point p = DrawingPoint(c.u, c.v, image.width, image.height);
        bool ok = c.radius > 0 ? ColourNear(image, p, c.colour, c.radius)
                               : Near(PixelAt(image, p), c.colour);
        if (!ok) {
            char text[256];
            std::snprintf(text, sizeof text, "%s: at pixel (%.1f, %.1f) expected %s%s, found %s",
                          c.what, p.x, p.y, ToString(c.colour).c_str(),
                          c.radius > 0 ? " nearby" : "", ToString(PixelAt(image, p)).c_str());
            return text;
        }
    }
    return "";
}

} // namespace e2e
