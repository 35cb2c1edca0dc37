// System clock with a test override.
#include "engine/io/WallClock.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}
// Hold ClockMutex while using the returned reference. An empty function means the system clock.
std::function<WallClock::TimePoint()>& Override() {
    static std::function<WallClock::TimePoint()> clock;
    return clock;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    // The clock is copied under the lock but called after its release, so an override may itself
    // call SetForTests without deadlock.
    std::function<TimePoint()> clock;
    {
        std::lock_guard lock(ClockMutex());
        clock = Override();
    }
    return clock ? clock() : std::chrono::system_clock::now();
}

int64_t WallClock::UnixNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Now().time_since_epoch()).count();
}

void WallClock::SetForTests(std::function<TimePoint()> clock) {
    std::lock_guard lock(ClockMutex());
    Override() = std::move(clock);
}

void WallClock::SetFixedForTests(TimePoint time) {
    SetForTests([time] { return time; });
}

void WallClock::ResetForTests() {
    // nullptr makes the stored function empty, which sends Now back to the system clock.
    SetForTests(nullptr);
}

}  // namespace engine
