// Reading back what a frame printed, and where, from the recording GL fake's
// call log.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fakes/call_log.h"

struct PrintedLine {
    float red;
    float green;
    float blue;
    float x;
    float y;
    std::string text;
    size_t logIndex; // of its glCallLists
};

// Every PrintText since the log was cleared, with the colour that was in
// force when its raster position was set.
inline std::vector<PrintedLine> PrintedLines() {
    std::vector<PrintedLine> lines;
    float colour[3] = {1.0f, 1.0f, 1.0f};
    PrintedLine next = {};
    const std::vector<RecordedCall>& log = CallLog();
    for (size_t index = 0; index < log.size(); ++index) {
        const RecordedCall& call = log[index];
        if (call.name == "glColor3f") {
            for (int i = 0; i < 3; ++i) {
                colour[i] = static_cast<float>(call.args[static_cast<size_t>(i)]);
            }
        } else if (call.name == "glRasterPos2f") {
            next = {colour[0],
                    colour[1],
                    colour[2],
                    static_cast<float>(call.args[0]),
                    static_cast<float>(call.args[1]),
                    {},
                    0};
        } else if (call.name == "glCallLists") {
            next.text = call.text;
            next.logIndex = index;
            lines.push_back(next);
        }
    }
    return lines;
}

// Where the text grid puts a cell in the callers' 12-units-deep plane.
inline float GridX(int column) {
    return static_cast<float>(column * double{0.16666667f} - 6.5);
}
inline float GridY(int row) {
    return static_cast<float>(5.5 - row * double{0.41666666f});
}

// The log as text, for comparing two runs call by call.
inline std::vector<std::string> DescribeLog() {
    std::vector<std::string> out;
    for (const RecordedCall& call : CallLog()) {
        std::ostringstream line;
        line.precision(9);
        line << call.name << '(';
        for (const double arg : call.args) {
            line << arg << ',';
        }
        line << ')' << call.text;
        out.push_back(line.str());
    }
    return out;
}
