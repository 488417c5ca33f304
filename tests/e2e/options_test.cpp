// orvexa.exe's command line read wrong or asking for the help: a box in the
// program's caption instead of its window (its words are the reader's, the
// same the native program prints, which the unit tests check), and once
// the box is answered the status a GNU program ends with: 2 for a mistake,
// 0 for the help. Arguments with a space reach it as one word.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

struct BoxCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
};

const BoxCase kBoxCases[] = {
    {"NoSuchOption", {"--no-such"}, 2},
    {"ArgumentNotAllowed", {"--frame=yes"}, 2},
    {"KeysNotASequence", {"--keys", "U10x"}, 2},
    {"WordWithASpace", {"--frame", "two words"}, 2},
    {"Help", {"--help"}, 0},
    {"Version", {"--version"}, 0},
};

void PrintTo(const BoxCase& each, std::ostream* out) {
    *out << each.name;
}

class WindowsOptionBoxTest : public ::testing::TestWithParam<BoxCase> {
  protected:
    void TearDown() override {
        if (HasFailure()) {
            std::printf("program output:\n%s\n", ProgramLog(session.program).c_str());
        }
        CloseSession(session);
    }
    Session session;
};

TEST_P(WindowsOptionBoxTest, ABoxInsteadOfTheWindowThenTheStatus) {
    const BoxCase& each = GetParam();
    ASSERT_EQ(StartScreen(session.screen, 1024, 768), "");
    ASSERT_EQ(StartProgram(session.program, Kind::Wine, session.screen, each.arguments), "");
    Window box = 0;
    ASSERT_EQ(AwaitBox(session, kTitle, box), "");
    // A box, not the program's 600 x 400 window.
    const Rect area = WindowRect(session.screen, box);
    EXPECT_FALSE(area.width == 600 && area.height == 400);
    // Kept to look at: the box once its text is drawn.
    WaitUntil(
        [&] {
            const Image shown = Grab(session.screen, area);
            int dark = 0;
            for (const Rgb& pixel : shown.pixels) {
                dark += pixel.r < 64 && pixel.g < 64 && pixel.b < 64 ? 1 : 0;
            }
            return dark > 100;
        },
        kTimeout);
    const std::string picture =
        std::string(ORVEXA_E2E_ARTIFACTS) + "/options-box-" + each.name + ".png";
    SavePng(Grab(session.screen, Rect{0, 0, session.screen.width, session.screen.height}), picture);
    Focus(session.screen, box);
    PressKey(session.screen, XK_Return);
    ASSERT_TRUE(WaitExit(session.program, kTimeout));
    EXPECT_EQ(session.program.status, each.status);
}

INSTANTIATE_TEST_SUITE_P(Wine, WindowsOptionBoxTest, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace e2e
