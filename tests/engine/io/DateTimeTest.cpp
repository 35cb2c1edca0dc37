// .NET-style ticks with the kind bits, Unix seconds, and the injectable wall clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/DateTime.h"
#include "engine/io/WallClock.h"

namespace engine {
namespace {

// Pins the stored form of times: 100 ns ticks counted from year 1 in the low 62 bits, with the
// kind in the top two. The constants here are the expected values for the start of 2000 and for
// the two kind marks, and the tests compare civil dates, Unix seconds and the clock against them.
// The clock test replaces the process-wide wall clock and must restore it before it finishes.
constexpr int64_t kY2kTicks = 630822816000000000;
constexpr int64_t kUtcBit = int64_t(1) << 62;
// This is the sign bit, so the binary form of a local time is a negative number.
constexpr int64_t kLocalBit = int64_t(2) << 62;

TEST(DateTimeTest, TicksOfKnownDatesWithKindBits) {
    DateTime y2k = DateTime::FromCivilUtc({2000, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(y2k.Ticks(), kY2kTicks);
    EXPECT_EQ(y2k.ToBinary(), kY2kTicks | kUtcBit);
    EXPECT_EQ(DateTime::FromUnixSeconds(946684800).Ticks(), kY2kTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime(kY2kTicks, DateTimeKind::Unspecified).ToBinary(), kY2kTicks);
    EXPECT_EQ(DateTime(kY2kTicks, DateTimeKind::Local).ToBinary(), kY2kTicks | kLocalBit);
    EXPECT_EQ(DateTime(0, DateTimeKind::Unspecified).ToCivilUtc().year, 1);
}

TEST(DateTimeTest, BinaryFormRoundTripsAndClamps) {
    for (auto kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        // The extra 1,234,567 ticks are 123.4567 ms, so a round trip through whole milliseconds
        // would show up as a loss.
        DateTime t(kY2kTicks + 1234567, kind);
        DateTime back = DateTime::FromBinary(t.ToBinary());
        EXPECT_EQ(back.Ticks(), t.Ticks());
        EXPECT_EQ(back.Kind(), kind);
    }
    // Ticks past year 9999 in stored data are clamped, not trusted.
    EXPECT_EQ(DateTime::FromBinary(kUtcBit | DateTime::kTicksMask).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, CivilAndUnixConversions) {
    DateTime t = DateTime::FromCivilUtc({2024, 2, 29, 23, 59, 58, 250});
    CivilTime c = t.ToCivilUtc();
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 29);
    EXPECT_EQ(c.hour, 23);
    EXPECT_EQ(c.minute, 59);
    EXPECT_EQ(c.second, 58);
    EXPECT_EQ(c.millisecond, 250);
    EXPECT_EQ(t.ToUnixSeconds(), 1709251198);
    // Half a second before the epoch is -0.5 s, which rounds down to -1 and not towards zero.
    EXPECT_EQ(DateTime::FromCivilUtc({1969, 12, 31, 23, 59, 59, 500}).ToUnixSeconds(), -1);
    // 23:59:58.25 on the leap day plus two seconds lands on 1 March.
    EXPECT_EQ((t + TimeSpan::FromSeconds(2)).ToCivilUtc().month, 3);
}

TEST(DateTimeTest, NowComesFromTheWallClock) {
    WallClock::SetFixedForTests(
        std::chrono::system_clock::time_point(std::chrono::seconds(946684800)));
    EXPECT_EQ(DateTime::UtcNow().ToBinary(), kY2kTicks | kUtcBit);
    // Local times hold UTC ticks.
    EXPECT_EQ(DateTime::Now().ToBinary(), kY2kTicks | kLocalBit);
    // The real clock must be back before the next check, since the fixed time equals kY2kTicks and
    // would not be greater.
    WallClock::ResetForTests();
    EXPECT_GT(DateTime::UtcNow().Ticks(), kY2kTicks);
}

TEST(TimeSpanTest, Components) {
    TimeSpan s = TimeSpan::FromSeconds(93784.5);  // 1 d 2 h 3 min 4.5 s
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 500);
    // Parts carry the sign and cut towards zero: -90 s is -1.5 minutes, giving -1.
    EXPECT_EQ(TimeSpan::FromSeconds(-90).Minutes(), -1);
    // Seconds that do not fit saturate, and NaN becomes zero. A plain cast of either to an integer
    // would be undefined.
    EXPECT_EQ(TimeSpan::FromSeconds(1e30).ticks, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).ticks, 0);
}

}  // namespace
}  // namespace engine
