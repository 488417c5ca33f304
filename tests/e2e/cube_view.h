// What the orthographic cube looks like at the reset orientation and after
// three steps of a turn (about 13.4 degrees): at the reset only its blue -x
// face shows; a turn brings a side face into view on the side the object
// turns toward, or turns the blue square one way or the other.
#pragma once

#include <vector>

#include "tests/e2e/picture_check.h"

namespace e2e {

constexpr int kCubeOrtho = 5; // its menu row
constexpr int kTurnSteps = 3;

enum class Turn { Top, Bottom, Left, Right, Clockwise, CounterClockwise };

std::vector<PictureCheck> CubeTurned(Turn turn);
std::vector<PictureCheck> CubeUnturned();

} // namespace e2e
