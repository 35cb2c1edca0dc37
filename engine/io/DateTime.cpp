// Tick arithmetic, civil-date conversion (proleptic Gregorian) and the wall-clock readers.
#include "engine/io/DateTime.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "engine/io/WallClock.h"

namespace engine {
namespace {

// Brings a tick count into 0..kMaxTicks, the range from year 1 to the end of 9999.
int64_t ClampTicks(int64_t t) {
    return t < 0 ? 0 : (t > DateTime::kMaxTicks ? DateTime::kMaxTicks : t);
}

// Rounds towards negative infinity, where C++ division rounds towards zero: -1 by 10 gives -1, not
// 0. Times before 1970 need this to land in the second or day that contains them.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the previous year, so years run from March and a
    // leap day comes last, where it shifts no later month. 1970-01-01 becomes year 1969, day 306.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01, era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + int64_t(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same eras and March-based years. Day 0 gives era 4, doe
// 135080, yoe 369, doy 306 and mp 10, hence January 1; the last line adds back the year for
// January and February.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // The divisions take out the leap days passed so far, so that dividing by 365 yields a year
    // from 0 to 399, even on the last day of a leap year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

TimeSpan FromDoubleTicks(double ticks) {
    if (std::isnan(ticks)) return {};
    ticks = std::round(ticks);
    // Converting a double outside the int64 range is undefined, so values are saturated from
    // 9.2e18, a little inside the limit of about 9.22e18.
    if (ticks >= 9.2e18) return {std::numeric_limits<int64_t>::max()};
    if (ticks <= -9.2e18) return {std::numeric_limits<int64_t>::min()};
    return {int64_t(ticks)};
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromDoubleTicks(seconds * kTicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return FromDoubleTicks(ms * kTicksPerMillisecond);
}

DateTime DateTime::UtcNow() {
    return FromUnixNanoseconds(WallClock::UnixNanoseconds(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return FromUnixNanoseconds(WallClock::UnixNanoseconds(), DateTimeKind::Local);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    constexpr int64_t kMaxSeconds = (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    constexpr int64_t kMinSeconds = -kUnixEpochTicks / TimeSpan::kTicksPerSecond;
    // Tested before multiplying, since the product with kTicksPerSecond could overflow int64 for
    // large inputs.
    if (seconds > kMaxSeconds) return DateTime(kMaxTicks, kind);
    if (seconds < kMinSeconds) return DateTime(0, kind);
    return DateTime(ClampTicks(kUnixEpochTicks + seconds * TimeSpan::kTicksPerSecond), kind);
}

DateTime DateTime::FromUnixNanoseconds(int64_t ns, DateTimeKind kind) {
    // int64 nanoseconds span ±292 years around 1970: always inside the tick range.
    return DateTime(ClampTicks(kUnixEpochTicks + FloorDiv(ns, 100)), kind);
}

DateTime DateTime::FromCivilUtc(const CivilTime& t, DateTimeKind kind) {
    int64_t days = DaysFromCivil(t.year, unsigned(t.month), unsigned(t.day));
    // Time fields are simply added up, so hour 24 becomes midnight of the next day.
    int64_t seconds = days * 86400 + int64_t(t.hour) * 3600 + int64_t(t.minute) * 60 + t.second;
    int64_t ticks = kUnixEpochTicks + seconds * TimeSpan::kTicksPerSecond +
                    int64_t(t.millisecond) * TimeSpan::kTicksPerMillisecond;
    return DateTime(ClampTicks(ticks), kind);
}

DateTime DateTime::FromBinary(int64_t binary) {
    // The shift is done unsigned because kind Local sets the sign bit; a signed shift would yield
    // -2 instead of 2.
    auto kindBits = uint64_t(binary) >> 62;
    // Kind 3 does not occur in stored data; read it as Local, as the low bits are UTC ticks.
    DateTimeKind kind = kindBits == 0   ? DateTimeKind::Unspecified
                        : kindBits == 1 ? DateTimeKind::Utc
                                        : DateTimeKind::Local;
    // The mask clears the sign bit too, so only the upper clamp can take effect.
    return DateTime(ClampTicks(binary & kTicksMask), kind);
}

int64_t DateTime::ToUnixSeconds() const {
    return FloorDiv(ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerSecond);
}

CivilTime DateTime::ToCivilUtc() const {
    int64_t sinceEpoch = ticks_ - kUnixEpochTicks;
    // Flooring keeps inDay within 0..kTicksPerDay - 1. One tick before 1970 gives day -1 and the
    // last tick of that day, so it reads as 1969-12-31 23:59:59.999.
    int64_t days = FloorDiv(sinceEpoch, TimeSpan::kTicksPerDay);
    int64_t inDay = sinceEpoch - days * TimeSpan::kTicksPerDay;
    CivilTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = int(inDay / TimeSpan::kTicksPerHour);
    t.minute = int(inDay / TimeSpan::kTicksPerMinute % 60);
    t.second = int(inDay / TimeSpan::kTicksPerSecond % 60);
    t.millisecond = int(inDay / TimeSpan::kTicksPerMillisecond % 1000);
    return t;
}

CivilTime DateTime::ToCivilLocal() const {
    std::time_t seconds = std::time_t(ToUnixSeconds());
    std::tm local{};
    // When the system cannot convert the time, the UTC fields are returned instead.
    if (!localtime_r(&seconds, &local)) return ToCivilUtc();
    DateTime shifted =
        DateTime::FromCivilUtc({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, local.tm_sec, 0});
    CivilTime t = shifted.ToCivilUtc();
    // localtime_r works in whole seconds, so the milliseconds are taken from the original ticks.
    t.millisecond = ToCivilUtc().millisecond;
    return t;
}

DateTime DateTime::operator+(TimeSpan span) const {
    int64_t t = ticks_;
    // Compares against the room left, as adding a huge span first could overflow. Sums past either
    // end stop at kMaxTicks or 0 and keep the kind.
    if (span.ticks > 0 && t > kMaxTicks - span.ticks) return DateTime(kMaxTicks, kind_);
    if (span.ticks < 0 && t + span.ticks < 0) return DateTime(0, kind_);
    return DateTime(t + span.ticks, kind_);
}

}  // namespace engine
