// The screen read back pixel by pixel, and pictures saved as PNG.
#pragma once

#include <string>
#include <vector>

#include "tests/support/xvfb/xvfb.h"

namespace e2e {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};
bool operator==(const Rgb& a, const Rgb& b);
std::string ToString(const Rgb& colour);
// Within `tolerance` in each channel (a 16-bit format rounds colours).
bool Near(const Rgb& a, const Rgb& b, int tolerance = 12);
bool Lit(const Rgb& colour);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};
Rgb At(const Image& image, int x, int y);

Image Grab(const Screen& screen, const Rect& area);
// Grabs until three grabs in a row are the same.
Image GrabStable(const Screen& screen, const Rect& area, double timeoutSeconds);
bool SavePng(const Image& image, const std::string& path);

} // namespace e2e
