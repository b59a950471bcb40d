// Waiting on a condition in plain (non-Qt) tests: until it holds, or that it keeps holding.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace velmo::test {

using WaitClock = std::chrono::steady_clock;

// Polls until the condition holds; false when it still does not after the bound.
inline bool Eventually(const std::function<bool()>& condition,
                       WaitClock::duration bound = std::chrono::seconds(5)) {
    const auto deadline = WaitClock::now() + bound;
    while (!condition()) {
        if (WaitClock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Checks that the condition keeps holding for the whole span.
inline bool Stays(const std::function<bool()>& condition, WaitClock::duration span) {
    const auto end = WaitClock::now() + span;
    while (WaitClock::now() < end) {
        if (!condition()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

}  // namespace velmo::test
