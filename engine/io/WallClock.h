// The one place the OS wall clock is read; tests replace it.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Nanoseconds since 1970-01-01 UTC.
    static int64_t UnixNanoseconds();

    // Replaces the clock until ResetForTests.
    static void SetForTests(std::function<TimePoint()> clock);
    // A clock frozen at `time` (advance it with SetForTests again).
    static void SetFixedForTests(TimePoint time);
    static void ResetForTests();
};

}  // namespace engine
