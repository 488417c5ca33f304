// The system's own drawing work, against a GL that does nothing: one frame of
// each screen's draw routine, and each of the six rotations of the frame.
// Absolute times on a shared machine are noise, so every figure is printed as
// a ratio to a reference measured in the same run:
// - a screen against a bare loop that hands GL the same number of calls, each
//   a glVertex2f of stored numbers: what is left over is the system's own
//   work (transforms, projections, face tests, walking the lists);
// - a screen against the cheapest screen;
// - a rotation against a plain copy of the frame's nine floats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/controller.h"
#include "bench/bench_common.h"
#include "tests/support/nulls/null_gl.h"
#include "engine/frame.h"
#include "engine/pipeline.h"
#include "platform/gl.h"
#include "platform/text.h"

namespace {

// The orientation every screen is measured at: turned off the reset one, so
// that the solid models show faces of several sides and the airplane more
// than its rear plate.
void TurnedOrientation() {
    ResetOrientation();
    const float c = RotationStep.cosStep;
    const float s = RotationStep.sinStep;
    for (int i = 0; i < 7; ++i) {
        RollObject(c, s);
    }
    for (int i = 0; i < 5; ++i) {
        PitchObject(c, -s);
    }
    for (int i = 0; i < 3; ++i) {
        YawObject(c, s);
    }
}

// One frame of a demo screen's drawing, as the demo frame makes it.
void DrawScreen(int row) {
    const MenuEntry& entry = MenuTable[row];
    currentModel = entry.modelIndex;
    Placement.x = entry.viewDistance;
    entry.drawRoutine();
}

void DrawAnyScreen(int row) {
    if (row == MenuScreen) {
        DrawMenu();
    } else {
        DrawScreen(row);
    }
}

uint64_t GlCallsPerFrame(int row) {
    TurnedOrientation();
    const uint64_t before = nullGlCalls;
    DrawAnyScreen(row);
    return nullGlCalls - before;
}

void Screen(benchmark::State& state, int row) {
    TurnedOrientation();
    for (auto _ : state) {
        DrawAnyScreen(row);
    }
    state.counters["gl_calls"] = static_cast<double>(GlCallsPerFrame(row));
}

// The same number of GL calls as a screen makes, with nothing computed:
// stored points handed to glVertex2f.
void Submit(benchmark::State& state) {
    const int64_t calls = state.range(0);
    for (auto _ : state) {
        for (int64_t i = 0; i < calls; ++i) {
            const int64_t p = i % PipelineCapacity;
            glVertex2f(ScreenPoints.screenX[p], ScreenPoints.screenY[p]);
        }
    }
}

void Rotation(benchmark::State& state, void (*rotate)(float, float)) {
    // The step's cosine and sine are a hair short of a unit pair, so the frame
    // shrinks very slowly under repeated turns; a run is far too short for it
    // to come near the subnormal numbers.
    ResetOrientation();
    const float c = RotationStep.cosStep;
    const float s = RotationStep.sinStep;
    for (auto _ : state) {
        rotate(c, s);
        benchmark::ClobberMemory();
    }
}

void CopyFrame(benchmark::State& state) {
    ResetOrientation();
    for (auto _ : state) {
        struct UnitVectorFrame copy = UnitVectorFrame;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}

struct RotationCase {
    const char* name;
    void (*rotate)(float, float);
};

const RotationCase RotationCases[] = {
    {"RollObject", RollObject},     {"PitchObject", PitchObject},     {"YawObject", YawObject},
    {"RollUniverse", RollUniverse}, {"PitchUniverse", PitchUniverse}, {"YawUniverse", YawUniverse},
};

// Keeps the median CPU time per iteration of every benchmark (or its one
// run's, when it ran once), and passes everything on to the console.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians;
    std::map<std::string, double> singles;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.str()] = run.GetAdjustedCPUTime();
            } else if (run.run_type == Run::RT_Iteration) {
                singles[run.run_name.str()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double Median(const MedianReporter& reporter, const std::string& name) {
    const auto median = reporter.medians.find(name);
    if (median != reporter.medians.end()) {
        return median->second;
    }
    const auto single = reporter.singles.find(name);
    return single == reporter.singles.end() ? 0.0 : single->second;
}

std::string ScreenName(const BenchScreen& screen) {
    return std::string("Screen/") + screen.name;
}

std::string SubmitName(uint64_t calls) {
    return "Submit/" + std::to_string(calls);
}

} // namespace

int main(int argc, char** argv) {
    // Text needs its list base, as the window's opening would build it.
    BuildTextFont(nullptr);

    std::vector<uint64_t> calls;
    for (const BenchScreen& screen : BenchScreens) {
        calls.push_back(GlCallsPerFrame(screen.row));
        const int row = screen.row;
        benchmark::RegisterBenchmark(ScreenName(screen).c_str(),
                                     [row](benchmark::State& state) { Screen(state, row); });
    }
    std::vector<uint64_t> distinctCalls = calls;
    std::sort(distinctCalls.begin(), distinctCalls.end());
    distinctCalls.erase(std::unique(distinctCalls.begin(), distinctCalls.end()),
                        distinctCalls.end());
    for (uint64_t n : distinctCalls) {
        benchmark::RegisterBenchmark("Submit", Submit)->Arg(static_cast<int64_t>(n));
    }
    benchmark::RegisterBenchmark("Rotation/CopyFrame", CopyFrame);
    for (const RotationCase& rotation : RotationCases) {
        void (*rotate)(float, float) = rotation.rotate;
        benchmark::RegisterBenchmark(
            (std::string("Rotation/") + rotation.name).c_str(),
            [rotate](benchmark::State& state) { Rotation(state, rotate); });
    }

    // Repetitions in random order, so that a slow spell of the machine
    // spreads over all the figures instead of landing on one; the medians
    // are compared. Flags given on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=9";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char minTime[] = "--benchmark_min_time=0.05";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleave, minTime, aggregatesOnly});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double cheapest = 0.0;
    for (const BenchScreen& screen : BenchScreens) {
        const double t = Median(reporter, ScreenName(screen));
        if (t > 0.0 && (cheapest == 0.0 || t < cheapest)) {
            cheapest = t;
        }
    }
    std::printf("\nOne frame of drawing against a GL that does nothing (medians)\n");
    std::printf("%-32s %9s %13s %13s %10s\n", "screen", "GL calls", "x same calls", "x cheapest",
                "ns");
    for (std::size_t i = 0; i < std::size(BenchScreens); ++i) {
        const double t = Median(reporter, ScreenName(BenchScreens[i]));
        const double submit = Median(reporter, SubmitName(calls[i]));
        if (t == 0.0) {
            continue; // filtered out on the command line
        }
        std::printf("%-32s %9llu %13.2f %13.2f %10.1f\n", BenchScreens[i].name,
                    static_cast<unsigned long long>(calls[i]), submit > 0.0 ? t / submit : 0.0,
                    t / cheapest, t);
    }

    const double copy = Median(reporter, "Rotation/CopyFrame");
    std::printf("\nOne rotation of the frame against a copy of its nine floats (medians)\n");
    std::printf("%-32s %13s %10s\n", "rotation", "x copy", "ns");
    std::printf("%-32s %13.2f %10.2f\n", "(copy of the nine floats)", 1.0, copy);
    for (const RotationCase& rotation : RotationCases) {
        const double t = Median(reporter, std::string("Rotation/") + rotation.name);
        if (t > 0.0 && copy > 0.0) {
            std::printf("%-32s %13.2f %10.2f\n", rotation.name, t / copy, t);
        }
    }
    return 0;
}
