// The native program's text, drawn by compat's direct glyph runs and by the
// glyph lists themselves (COMPAT_GLYPH_RUNS=0): every screen the same, pixel
// for pixel.
#include <X11/keysym.h>

#include <cstdlib>
#include <map>

#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

using Pictures = std::map<std::string, Image>;

class GlyphRunsTest : public SessionTest<Kind> {
  protected:
    // The menu with each row highlighted and every screen its rows open, at
    // the reset orientation.
    void Walk(Pictures& pictures) {
        ASSERT_NO_FATAL_FAILURE(Open());
        pictures["menu-" + std::string(kMenuRows[0].name)] = Picture(session);
        for (int i = 1; i < kMenuCount; ++i) {
            ASSERT_EQ(SelectRow(session, i), "");
            pictures["menu-" + std::string(kMenuRows[i].name)] = Picture(session);
            ASSERT_EQ(EnterDemo(session, i), "");
            pictures[kMenuRows[i].name] = Picture(session);
            Type(session, XK_Escape);
            ASSERT_TRUE(WaitForPicture(session, ShowsMenu)) << "back from " << kMenuRows[i].name;
        }
        Type(session, XK_Escape);
        ASSERT_TRUE(WaitExit(session.program, kTimeout));
        EXPECT_EQ(session.program.status, 0);
        CloseSession(session);
    }
};

TEST_P(GlyphRunsTest, EveryScreenIsTheSameWithTheListsCalled) {
    Pictures direct;
    unsetenv("COMPAT_GLYPH_RUNS");
    ASSERT_NO_FATAL_FAILURE(Walk(direct));
    Pictures lists;
    setenv("COMPAT_GLYPH_RUNS", "0", 1);
    Walk(lists);
    unsetenv("COMPAT_GLYPH_RUNS");
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(direct.size(), 2u * kMenuCount - 1);
    for (const auto& [name, picture] : direct) {
        const Image& other = lists[name];
        ASSERT_EQ(picture.width, other.width) << name;
        ASSERT_EQ(picture.height, other.height) << name;
        int differing = 0;
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            differing += picture.pixels[i] == other.pixels[i] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << name << ": pixels that differ";
    }
    // The menu has text on it to compare.
    EXPECT_TRUE(ShowsMenu(direct["menu-exit"]));
}

INSTANTIATE_TEST_SUITE_P(Programs, GlyphRunsTest, ::testing::Values(Kind::Native), KindParamName);

} // namespace
} // namespace e2e
