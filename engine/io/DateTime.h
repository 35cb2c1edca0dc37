// .NET-style points in time (100 ns ticks since 0001-01-01, kind in the top two bits) and spans.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// A signed length of time in 100 ns ticks.
struct TimeSpan {
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    // Rounded to the nearest tick; saturates on overflow, NaN gives zero.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }

    // Components, all of the same sign as the span (as .NET reports them).
    int64_t Days() const { return ticks / kTicksPerDay; }
    int Hours() const { return int(ticks / kTicksPerHour % 24); }
    int Minutes() const { return int(ticks / kTicksPerMinute % 60); }
    int Seconds() const { return int(ticks / kTicksPerSecond % 60); }
    int Milliseconds() const { return int(ticks / kTicksPerMillisecond % 1000); }
    double TotalSeconds() const { return double(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return double(ticks) / kTicksPerMinute; }
    double TotalHours() const { return double(ticks) / kTicksPerHour; }
    double TotalDays() const { return double(ticks) / kTicksPerDay; }

    auto operator<=>(const TimeSpan&) const = default;
    TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct CivilTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
};

// A point in time as the 64-bit binary form the save files store: the low 62 bits hold the
// ticks, the top two the kind. A Local time holds its UTC ticks (the zone is applied only when
// it is shown), so comparing and subtracting ticks is the same for Utc and Local.
class DateTime {
public:
    static constexpr int64_t kTicksMask = (int64_t(1) << 62) - 1;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    // From the wall clock (engine WallClock). Now() is Local: UTC ticks with kind Local.
    static DateTime UtcNow();
    static DateTime Now();

    // Whole or fractional seconds since 1970-01-01 UTC.
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromUnixNanoseconds(int64_t ns, DateTimeKind kind = DateTimeKind::Utc);
    // A calendar date and time read as UTC. Fields are not validated; the result is clamped to
    // the tick range.
    static DateTime FromCivilUtc(const CivilTime& t, DateTimeKind kind = DateTimeKind::Utc);

    // The stored form and back. An out-of-range tick count is clamped to 0..kMaxTicks.
    static DateTime FromBinary(int64_t binary);
    int64_t ToBinary() const { return int64_t(uint64_t(kind_) << 62) | ticks_; }

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    // Floor division: times before 1970 give negative seconds.
    int64_t ToUnixSeconds() const;
    CivilTime ToCivilUtc() const;
    // The same instant in the machine's time zone.
    CivilTime ToCivilLocal() const;

    DateTime operator+(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return {ticks_ - other.ticks_}; }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
