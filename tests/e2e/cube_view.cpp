#include "tests/e2e/cube_view.h"

#include <cmath>

namespace e2e {

namespace {

using colour::kBlack;
using colour::kBlue;

// One step turns by the angle whose cosine and sine are 32668/32768 and
// 2558/32768.
double TurnAngle() {
    return kTurnSteps * std::atan2(2558.0, 32668.0);
}

// Half the cube's edge on the screen.
double Half() {
    return SolidOrtho(100, 0).u;
}

// Middle of the band that a side face takes after the turn: its edges
// project to 100 (cos -+ sin), so it is centred on 100 cos.
double SideBand() {
    return SolidOrtho(100 * std::cos(TurnAngle()), 0).u;
}

// Just outside the unturned square, but inside the turned front face.
double Beyond() {
    return Half() * 1.125;
}

} // namespace

std::vector<PictureCheck> CubeTurned(Turn turn) {
    double m = SideBand(), b = Beyond();
    switch (turn) {
    case Turn::Top:
        return {{"brown top face above", 0, m, colour::kBrown, 0},
                {"front face moved down", 0, -b, kBlue, 0}};
    case Turn::Bottom:
        return {{"magenta bottom face below", 0, -m, colour::kMagenta, 0},
                {"front face moved up", 0, b, kBlue, 0}};
    case Turn::Left:
        return {{"red -y face on the left", -m, 0, colour::kRed, 0},
                {"front face moved right", b, 0, kBlue, 0}};
    case Turn::Right:
        return {{"green +y face on the right", m, 0, colour::kGreen, 0},
                {"front face moved left", -b, 0, kBlue, 0}};
    case Turn::Clockwise:
        // The top edge's left end rises and its right end sinks.
        return {{"top left corner risen", -0.45, 0.70, kBlue, 0},
                {"top right corner sunk", 0.45, 0.70, kBlack, 0},
                {"bottom right corner sunk", 0.45, -0.70, kBlue, 0},
                {"bottom left corner risen", -0.45, -0.70, kBlack, 0}};
    case Turn::CounterClockwise:
        return {{"top right corner risen", 0.45, 0.70, kBlue, 0},
                {"top left corner sunk", -0.45, 0.70, kBlack, 0},
                {"bottom left corner sunk", -0.45, -0.70, kBlue, 0},
                {"bottom right corner risen", 0.45, -0.70, kBlack, 0}};
    }
    return {};
}

std::vector<PictureCheck> CubeUnturned() {
    double m = Half() * 0.9, b = Beyond();
    return {{"square top", 0, m, kBlue, 0},
            {"square bottom", 0, -m, kBlue, 0},
            {"square left", -m, 0, kBlue, 0},
            {"square right", m, 0, kBlue, 0},
            {"nothing above", 0, b, kBlack, 0},
            {"nothing below", 0, -b, kBlack, 0},
            {"nothing left", -b, 0, kBlack, 0},
            {"nothing right", b, 0, kBlack, 0},
            {"no corner turned up on the right", 0.45, 0.70, kBlack, 0},
            {"no corner turned up on the left", -0.45, 0.70, kBlack, 0}};
}

} // namespace e2e
