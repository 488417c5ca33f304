// The rotation keys' table: each key's turn and name as the demo screens
// describe them, and the challenge's runs of keys resolved through it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/challenge.h"
#include "engine/frame.h"
#include "engine/rotation_keys.h"
#include "platform/win32.h"

namespace {

constexpr float c = 0.9969482421875f;  // the step's cosine, 32668/32768
constexpr float s = 0.07806396484375f; // its sine, 2558/32768

// One press from the reset orientation, worked out from the turn formulas:
// Left, Up and Page Down negate the sine; Ctrl turns about the universe's
// axis, which from the reset is the same turn in the other sense.
struct PressCase {
    uint32_t keyCode;
    int32_t ctrl;
    const char* name;
    struct UnitVectorFrame frame;
};
const PressCase PressCases[] = {
    {VK_LEFT, 0, "Left", {{1, 0, 0}, {0, c, s}, {0, -s, c}}},
    {VK_LEFT, 1, "Left", {{1, 0, 0}, {0, c, -s}, {0, s, c}}},
    {VK_RIGHT, 0, "Right", {{1, 0, 0}, {0, c, -s}, {0, s, c}}},
    {VK_RIGHT, 1, "Right", {{1, 0, 0}, {0, c, s}, {0, -s, c}}},
    {VK_UP, 0, "Up", {{c, 0, -s}, {0, 1, 0}, {s, 0, c}}},
    {VK_UP, 1, "Up", {{c, 0, s}, {0, 1, 0}, {-s, 0, c}}},
    {VK_DOWN, 0, "Down", {{c, 0, s}, {0, 1, 0}, {-s, 0, c}}},
    {VK_DOWN, 1, "Down", {{c, 0, -s}, {0, 1, 0}, {s, 0, c}}},
    {VK_NEXT, 0, "Page Down", {{c, s, 0}, {-s, c, 0}, {0, 0, 1}}},
    {VK_NEXT, 1, "Page Down", {{c, -s, 0}, {s, c, 0}, {0, 0, 1}}},
    {VK_END, 0, "End", {{c, -s, 0}, {s, c, 0}, {0, 0, 1}}},
    {VK_END, 1, "End", {{c, s, 0}, {-s, c, 0}, {0, 0, 1}}},
};

TEST(RotationKeys, EachKeyTurnsAsDescribedAndHasItsName) {
    for (const PressCase& p : PressCases) {
        SCOPED_TRACE(std::string(p.name) + (p.ctrl != 0 ? " with Ctrl" : ""));
        const RotationKey* key = FindRotationKey(p.keyCode);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->keyCode, p.keyCode);
        EXPECT_STREQ(key->name, p.name);
        ResetOrientation();
        PressRotationKey(*key, p.ctrl);
        EXPECT_EQ(std::memcmp(&UnitVectorFrame, &p.frame, sizeof p.frame), 0);
    }
}

TEST(RotationKeys, OtherKeysTurnNothing) {
    for (uint32_t code : {static_cast<uint32_t>(VK_HOME), static_cast<uint32_t>(VK_PRIOR),
                          static_cast<uint32_t>(VK_RETURN), static_cast<uint32_t>(VK_ESCAPE),
                          static_cast<uint32_t>(VK_F1), static_cast<uint32_t>('A'), 0u}) {
        EXPECT_EQ(FindRotationKey(code), nullptr) << code;
    }
}

// Target 9 resolved through the table: End twice yaws the object by 2a
// (a = 4.4773 degrees) about its z, then Ctrl+Down twice pitches it by 2a
// about the universe's y. With C = cos 2a = 0.98781, S = sin 2a = 0.15565:
// x = (C, -S, 0) -> (C^2, -S, -SC), y = (S, C, 0) -> (SC, C, -S^2),
// z = (0, 0, 1) -> (S, 0, C); the steps' shrink is below 1e-6.
TEST(RotationKeys, ATargetIsWhereItsRunsOfKeysLead) {
    ResetOrientation();
    BuildChallengeTargets();
    const struct UnitVectorFrame& t = ChallengeTargets[8];
    const double expected[3][3] = {{0.975773, -0.155651, -0.153754},
                                   {0.153754, 0.987812, -0.024227},
                                   {0.155651, 0.0, 0.987812}};
    const Vec3f* const axes[3] = {&t.xAxis, &t.yAxis, &t.zAxis};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(axes[i]->x, expected[i][0], 2e-6) << "axis " << i;
        EXPECT_NEAR(axes[i]->y, expected[i][1], 2e-6) << "axis " << i;
        EXPECT_NEAR(axes[i]->z, expected[i][2], 2e-6) << "axis " << i;
    }
}

// The page's turning buttons are the table's keys, each by its name, and
// none else: the buttons send the browser's key names (KeyboardEvent.code),
// which only the page knows, so the page keeps its own list and this holds
// it to the table.
TEST(RotationKeys, ThePagesTurningButtonsAreTheTablesKeys) {
    std::ifstream page(ORVEXA_SOURCE_DIR "/app/web/index.html");
    ASSERT_TRUE(page.good());
    std::stringstream text;
    text << page.rdbuf();
    const std::string html = text.str();
    // The browser's code for each key, as a US keyboard gives it.
    const struct {
        uint32_t keyCode;
        const char* code;
    } codes[] = {{VK_LEFT, "ArrowLeft"}, {VK_RIGHT, "ArrowRight"}, {VK_UP, "ArrowUp"},
                 {VK_DOWN, "ArrowDown"}, {VK_NEXT, "PageDown"},    {VK_END, "End"}};
    // The key's name, then what it turns in a span of its own.
    const std::regex button("<button[^>]*data-key=\"([^\"]*)\" data-code=\"([^\"]*)\" "
                            "data-turn>([^<]*?) *(<span>[^<]*</span>)?</button>");
    int turning = 0;
    for (std::sregex_iterator b(html.begin(), html.end(), button), end; b != end; ++b) {
        ++turning;
        const std::string code = (*b)[2];
        SCOPED_TRACE(code);
        EXPECT_EQ((*b)[1], code);
        const RotationKey* key = nullptr;
        for (const auto& known : codes) {
            if (code == known.code) {
                key = FindRotationKey(known.keyCode);
            }
        }
        ASSERT_NE(key, nullptr) << "a turning button for a key that turns nothing";
        EXPECT_EQ((*b)[3], key->name);
    }
    EXPECT_EQ(turning, RotationKeyCount);
}

} // namespace
