// The GoogleTest side of a session: every test runs once for the native
// program and once for orvexa.exe under Wine, each on its own screen.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/picture_check.h"
#include "tests/support/session/session.h"

namespace e2e {

inline Kind KindOf(Kind kind) {
    return kind;
}

// Where the running test keeps its picture at failure: a file named for the
// test in the end-to-end tests' failures folder.
inline std::string FailurePicturePath() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    return std::string(ORVEXA_E2E_ARTIFACTS) + "/" + name + ".png";
}

template <typename Case> Kind KindOf(const std::tuple<Kind, Case>& param) {
    return std::get<0>(param);
}

template <typename Param> class SessionTest : public ::testing::TestWithParam<Param> {
  protected:
    void Open(int width = 1024, int height = 768, const std::vector<std::string>& arguments = {}) {
        std::string error =
            OpenSession(session, KindOf(this->GetParam()), width, height, arguments);
        ASSERT_TRUE(error.empty()) << error;
    }

    // On failure the whole screen is kept, to see what went wrong.
    void TearDown() override {
        if (this->HasFailure() && session.screen.x) {
            const std::string path = FailurePicturePath();
            Image screen =
                Grab(session.screen, Rect{0, 0, session.screen.width, session.screen.height});
            if (SavePng(screen, path))
                std::printf("screen at failure: %s\n", path.c_str());
            std::string log = ProgramLog(session.program);
            if (!log.empty())
                std::printf("program output:\n%s\n", log.c_str());
        }
        CloseSession(session);
    }

    Session session;
};

// A second program beside the test's own, closed when it goes out of scope:
// the native program with no options, for comparing pictures.
struct PlainSession {
    Session session;
    PlainSession() = default;
    PlainSession(const PlainSession&) = delete;
    PlainSession& operator=(const PlainSession&) = delete;
    ~PlainSession() { CloseSession(session); }
};

// Readable parameters in test listings (and so in CTest's names).
inline void PrintTo(Kind kind, std::ostream* out) {
    *out << KindName(kind);
}

inline std::string KindParamName(const ::testing::TestParamInfo<Kind>& info) {
    return KindName(info.param);
}

// Waits for the picture to pass every check, then checks it once more
// settled; the first mismatch, or empty.
inline std::string ShowsExactly(const Session& session, const std::vector<PictureCheck>& checks) {
    std::string mismatch;
    WaitForPicture(session, [&](const Image& image) {
        mismatch = FirstMismatch(image, checks.data(), checks.size());
        return mismatch.empty();
    });
    if (!mismatch.empty())
        return mismatch;
    return FirstMismatch(Picture(session), checks.data(), checks.size());
}

} // namespace e2e
