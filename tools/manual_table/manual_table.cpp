// A program for the build machine: writes the manual page with its table of
// the challenge's targets filled in from the program's own tables (each
// target's runs of keys by their names, its par, its angle from the reset),
// so the page lists the keys the program presses.
//   orvexa_manual_table <page with the marker line> <page to write>
#include <cstdio>
#include <cstring>

#include "engine/challenge.h"
#include "engine/frame_readout.h"
#include "engine/rotation_keys.h"

namespace {

// The line of the page the rows go in place of: a comment to troff.
constexpr char Marker[] = ".\\\" challenge rows\n";

bool PrintRows(FILE* out) {
    BuildChallengeTargets();
    const struct UnitVectorFrame reset = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int t = 0; t < ChallengeTargetCount; ++t) {
        const ChallengeSequence& sequence = ChallengeSequences[t];
        std::fprintf(out, "%d\t", t + 1);
        for (int32_t i = 0; i < sequence.runCount; ++i) {
            const KeyRun& run = sequence.runs[i];
            const RotationKey* key = FindRotationKey(run.keyCode);
            if (key == nullptr) {
                std::fprintf(stderr, "orvexa_manual_table: target %d: key %u turns nothing\n",
                             t + 1, static_cast<unsigned>(run.keyCode));
                return false;
            }
            std::fprintf(out, "%s%s%s \\(mu%d", i > 0 ? ", " : "", run.ctrl != 0 ? "Ctrl+" : "",
                         key->name, static_cast<int>(run.presses));
        }
        std::fprintf(out, "\t%d\t%.1f\n", static_cast<int>(ChallengePar(t)),
                     RotationBetween(reset, ChallengeTargets[t]).degrees);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvexa_manual_table <page in> <page out>\n");
        return 2;
    }
    FILE* in = std::fopen(argv[1], "r");
    if (in == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::perror(argv[2]);
        std::fclose(in);
        return 1;
    }
    bool ok = true;
    int markers = 0;
    char line[1024];
    while (ok && std::fgets(line, sizeof line, in) != nullptr) {
        if (std::strcmp(line, Marker) == 0) {
            ++markers;
            ok = PrintRows(out);
        } else {
            ok = std::fputs(line, out) >= 0;
        }
    }
    if (ok && markers != 1) {
        std::fprintf(stderr, "orvexa_manual_table: %s: %d marker lines, not one\n", argv[1],
                     markers);
        ok = false;
    }
    ok = std::fclose(out) == 0 && ok;
    std::fclose(in);
    if (!ok) {
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
