/*
 * Reads a rectangle of the X root window into 0..255 RGB values, compares such colours and writes
 * pictures out as PNG. Grab does the reading, and GrabStable repeats it until the picture rests.
 * An Image keeps its pixels row by row from the top left; At is the bounds-checked way to read
 * them, which SavePng uses too.
 */
#include "tests/support/session/grab.h"

#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/support/xvfb/waiting.h"

namespace e2e {

bool operator==(const Rgb& a, const Rgb& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string ToString(const Rgb& colour) {
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", colour.r, colour.g, colour.b);
    return text;
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool Lit(const Rgb& colour) {
    return colour.r > 40 || colour.g > 40 || colour.b > 40;
}

// Outside the image the answer is -1 in each channel, which Grab never produces, so it equals no
// grabbed pixel and is not Lit.
Rgb At(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return Rgb{-1, -1, -1};
    return image
        .pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

namespace {

int Shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Scales a channel of any width to 0..255, rounding down: with a 5-bit mask 31 gives 255 and 16
// gives 16 * 255 / 31 = 131. A zero mask leaves early, since max would be a zero divisor.
int Channel(unsigned long pixel, unsigned long mask) {
    if (!mask)
        return 0;
    unsigned long value = (pixel & mask) >> Shift(mask);
    unsigned long max = mask >> Shift(mask);
    return static_cast<int>(value * 255 / max);
}

} // namespace

// The picture keeps the size of `area` where that sticks out of the screen, and the part outside
// stays black. With no overlap, or no image from X, it is empty with width and height 0.
Image Grab(const Screen& screen, const Rect& area) {
    Image image;
    int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    int x1 = std::min(area.x + area.width, screen.width);
    int y1 = std::min(area.y + area.height, screen.height);
    if (x1 <= x0 || y1 <= y0)
        return image;
    XImage* shot =
        XGetImage(screen.x, DefaultRootWindow(screen.x), x0, y0, static_cast<unsigned>(x1 - x0),
                  static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    if (!shot)
        return image;
    image.width = area.width;
    image.height = area.height;
    image.pixels.assign(static_cast<size_t>(area.width) * static_cast<size_t>(area.height), Rgb{});
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            unsigned long p = XGetPixel(shot, x - x0, y - y0);
            image.pixels[static_cast<size_t>(y - area.y) * static_cast<size_t>(area.width) +
                         static_cast<size_t>(x - area.x)] =
                Rgb{Channel(p, shot->red_mask), Channel(p, shot->green_mask),
                    Channel(p, shot->blue_mask)};
        }
    }
    XDestroyImage(shot);
    return image;
}

// Two matches in a row end the loop; one difference starts the count again. On timeout the latest
// grab is returned with no sign that the picture was still changing.
Image GrabStable(const Screen& screen, const Rect& area, double timeoutSeconds) {
    Image last = Grab(screen, area);
    int same = 0;
    Clock::time_point start = Clock::now();
    while (same < 2 && Since(start) < timeoutSeconds) {
        Sleep(0.03);
        Image next = Grab(screen, area);
        same = next.pixels == last.pixels ? same + 1 : 0;
        last = std::move(next);
    }
    return last;
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // Built before setjmp, so that a longjmp out of libpng does not skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(image.width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back here, so a failure in a later png call ends in this
    // cleanup too. The null tests come first because png_jmpbuf needs a valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgb c = At(image, x, y);
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<png_byte>(c.r);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(c.g);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(c.b);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    return std::fclose(file) == 0;
}

} // namespace e2e
