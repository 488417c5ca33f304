// Makes or removes the Wine prefix that every Wine run of a test clones:
// the set-up and clean-up steps around the end-to-end tests.
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/session/process.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "make") == 0) {
        std::string error = e2e::EnsureWineTemplate();
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("Wine prefix ready at %s\n", e2e::WineTemplatePath().c_str());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "remove") == 0) {
        e2e::RemoveWineTemplate();
        return 0;
    }
    std::fprintf(stderr, "usage: %s make|remove\n", argv[0]);
    return 2;
}
