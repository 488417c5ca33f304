// Time in the harness: everything it waits for, it polls for, with a limit.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace e2e {

using Clock = std::chrono::steady_clock;

inline void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

inline double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Polls the condition until it holds; false on timeout.
inline bool WaitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    Clock::time_point start = Clock::now();
    for (;;) {
        if (condition())
            return true;
        if (Since(start) > timeoutSeconds)
            return false;
        Sleep(0.02);
    }
}

// Slow for Wine: its first key and each new window take a moment.
constexpr double kTimeout = 30.0;

} // namespace e2e
