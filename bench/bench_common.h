// What the benchmarks share: the screens they measure, and the median that
// stands for a set of runs.
#pragma once

#include <algorithm>
#include <vector>

// The menu, then every demo screen by its row of MenuTable.
constexpr int MenuScreen = -1;

struct BenchScreen {
    const char* name;
    int row; // of MenuTable, or MenuScreen
};

inline constexpr BenchScreen BenchScreens[] = {
    {"Menu", MenuScreen},
    {"Square Polygon Perspective", 1},
    {"Cube Polygon Perspective", 2},
    {"Airplane Polygon Perspective", 3},
    {"Square Polygon Orthographic", 4},
    {"Cube Polygon Orthographic", 5},
    {"Airplane Polygon Orthographic", 6},
    {"Square Wire Frame", 7},
    {"Cube Wire Frame", 8},
    {"Airplane Wire Frame", 9},
    {"Instructions", 10},
};

// 0 for no values.
inline double MedianOf(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}
