// .NET-style composite formatting with the invariant culture: numbers, spans, bad formats.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/l10n/Format.h"

namespace engine {
namespace {

// Checks the composite formatter against tables of format, argument and expected text. CheckTable
// passes each row through FormatList with a single argument, while tests with several arguments
// call Format directly. The tables cover number formats, rounding, default text and time spans.
// The last test covers formats that cannot be applied: the item stays in the output as written and
// a warning is logged once per format string.
struct Case {
    const char* format;
    // The argument keeps its own type, and the result depends on it: 0.1f prints as 0.1, though
    // widened to double it would need 0.10000000149011612.
    FormatArg arg;
    const char* expected;
};

void CheckTable(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        // FormatList takes its arguments as a list, so the row's one value is wrapped in an array
        // of one.
        const FormatArg args[] = {c.arg};
        EXPECT_EQ(FormatList(c.format, args), c.expected) << "format " << c.format;
    }
}

TEST(FormatTest, CompositeItemsAlignmentAndEscapedBraces) {
    EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // A positive width pads on the left and a negative one on the right.
    EXPECT_EQ(Format("{0,5}|{1,-4}|", 42, "ab"), "   42|ab  |");
    EXPECT_EQ(Format("{0,3}|", "\xc3\xa9"), "  \xc3\xa9|");  // width counts characters
    // Spaces around the comma are accepted. 2.25 is an exact tie and goes up to 2.3, then one
    // space fills the width of 4.
    EXPECT_EQ(Format("{0 , 4:F1}", 2.25), " 2.3");
    EXPECT_EQ(Format("{{0}} {0} }}{{", 1), "{0} 1 }{");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{0} {1} {2}", true, 'x', std::string("s")), "True x s");
}

TEST(FormatTest, FixedAndCustomNumberFormats) {
    // Some rows turn on a rule that is easy to miss. Percent formats multiply by 100 before
    // rounding, so -0.0125 becomes -1.25 and then -1.3. A negative value in a format with sections
    // uses the second one, which supplies its own brackets in place of the sign. G3 switches to an
    // exponent because 1234.5678 has more whole digits than the precision, while G5 keeps
    // 0.000123456 in plain form.
    CheckTable({
        {"{0:f2}", 3.14159, "3.14"},
        {"{0:F2}", 1.005, "1.00"},  // stored as 1.00499999999999989...
        {"{0:F1}", 0.05, "0.1"},    // stored as 0.05000000000000000277...
        {"{0:F1}", 12.0f, "12.0"},
        {"{0:F2}", 5, "5.00"},
        {"{0:F3}", -0.0001, "-0.000"},
        {"{0:00}", 5, "05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", 7.6, "08"},
        {"{0:00}", 0, "00"},
        {"{0:0.0}", 3.0, "3.0"},
        {"{0:0.0}", 0.05, "0.1"},
        {"{0:0.##}", 1.0, "1"},
        {"{0:0.##}", 1.256, "1.26"},
        {"{0:#}", 0, ""},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,0.##}", -1234.5, "-1,234.5"},
        {"{0:#,##0,}", 1234567, "1,235"},  // a comma before the point divides by 1000
        {"{0:0%}", 0.256, "26%"},
        {"{0:0.0;(0.0);zero}", -1.25, "(1.3)"},
        {"{0:0.0;(0.0);zero}", 0.0, "zero"},
        {"{0:0.00E+00}", 12345.0, "1.23E+04"},
        {"{0:0.0e0}", 0.00123, "1.2e-3"},
        {"{0:'x'0\\#}", 4, "x4#"},
        {"{0:N0}", 1234567.5, "1,234,568"},
        {"{0:N2}", -1234.5, "-1,234.50"},
        {"{0:N}", 999.999, "1,000.00"},
        {"{0:P}", 0.5, "50.00 %"},
        {"{0:P1}", -0.0125, "-1.3 %"},
        {"{0:D3}", 7, "007"},
        {"{0:D}", -12, "-12"},
        {"{0:d5}", int64_t(-42), "-00042"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:E2}", 12345.678, "1.23E+004"},
        {"{0:e}", 0.0, "0.000000e+000"},
        {"{0:G3}", 1234.5678, "1.23E+03"},
        {"{0:G5}", 0.000123456, "0.00012346"},
    });
}

// The two rows for 2.675 show the difference. The stored double is about 2.6749999999999998, so F2
// gives 2.67; cut to 15 digits it is 2.675 again, and the custom format gives 2.68.
TEST(FormatTest, RoundingOfExactTiesIsAwayFromZero) {
    // Standard formats round the exact binary value: ties (exact in binary) go away from zero,
    // unlike half-to-even rounding of numbers to integers.
    CheckTable({
        {"{0:F0}", 0.5, "1"},
        {"{0:F0}", 1.5, "2"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", -2.5, "-3"},
        {"{0:F2}", 0.125, "0.13"},
        {"{0:F1}", 0.25, "0.3"},
        {"{0:F2}", 2.675, "2.67"},  // stored below the tie
        {"{0:P0}", 0.125, "13 %"},
        {"{0:N0}", 2.5f, "3"},
        // Custom formats round 15 significant digits first, so 2.675 becomes a tie.
        {"{0:0.00}", 2.675, "2.68"},
        {"{0:0}", 2.5, "3"},
        {"{0:0}", 3.5, "4"},
    });
}

TEST(FormatTest, DefaultTextIsShortestRoundTrip) {
    // Plain notation reaches down to 0.0001, and 0.00001 turns into 1E-05. The lowest int64 is
    // built by a subtraction because 9223372036854775808 does not fit a signed literal.
    CheckTable({
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1.0f / 3.0f, "0.33333334"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 0.1 + 0.2, "0.30000000000000004"},
        {"{0}", 100.0, "100"},
        {"{0}", -60.0f, "-60"},
        {"{0}", 1e20, "1E+20"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", -0.0, "-0"},
        {"{0}", 3.4028235e38f, "3.4028235E+38"},
        {"{0:R}", 2.5f, "2.5"},
        {"{0:G}", 1.5e-7, "1.5E-07"},
        {"{0}", int64_t(-9223372036854775807LL - 1), "-9223372036854775808"},
        {"{0}", uint64_t(18446744073709551615ULL), "18446744073709551615"},
    });
    EXPECT_EQ(Format("{0}", std::nan("")), "NaN");
    // Infinity has no digits to round, so the F2 is ignored.
    EXPECT_EQ(Format("{0:F2}", -std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(FormatTest, TimeSpanFormats) {
    TimeSpan t = TimeSpan::FromSeconds(3723.5);   // 1 h 2 min 3.5 s
    TimeSpan day = TimeSpan::FromSeconds(93600);  // 1 d 2 h
    // A lone letter needs the % to be read as a custom format. For the half second, ff keeps both
    // digits and gives 50, while FFF drops trailing zeros and gives 5. The default form writes
    // seven fraction digits, or none when the fraction is zero, and puts a day count before a dot.
    CheckTable({
        {"{0:hh\\:mm\\:ss}", t, "01:02:03"},
        {"{0:mm\\:ss}", t, "02:03"},
        {"{0:%m}", t, "2"},
        {"{0:%s}", t, "3"},
        {"{0:h\\:mm\\:ss\\.ff}", t, "1:02:03.50"},
        {"{0:ss\\.FFF}", t, "03.5"},
        {"{0:'T='mm}", t, "T=02"},
        {"{0}", t, "01:02:03.5000000"},
        {"{0:c}", TimeSpan::FromSeconds(-90), "-00:01:30"},
        {"{0:g}", t, "1:02:03.5"},
        {"{0:G}", day, "1:02:00:00.0000000"},
        {"{0}", day, "1.02:00:00"},
        {"{0:dd\\.hh}", day, "01.02"},
        {"{0:mm\\:ss}", TimeSpan::FromSeconds(-90), "01:30"},  // custom formats carry no sign
    });
}

TEST(FormatTest, BadFormatsShowTheRawItemAndWarnOnce) {
    Log::SetEcho(false);
    LogCapture log;
    // Failure is per item: in the last row {0} is still replaced by 5 and only {3} stays raw. D
    // fails on 1.5 because it takes integers only.
    CheckTable({
        {"{1}", 5, "{1}"},
        {"x{0", 5, "x{0"},
        {"a}b", 5, "a}b"},
        {"{x}", 5, "{x}"},
        {"{}", 5, "{}"},
        {"{0:Q}", 5, "{0:Q}"},
        {"{0:D}", 1.5, "{0:D}"},
        {"{0:hh:mm}", TimeSpan::FromSeconds(60), "{0:hh:mm}"},
        {"{0:hhh}", TimeSpan::FromSeconds(60), "{0:hhh}"},
        {"{0,99999999}", 5, "{0,99999999}"},
        {"{0,}", 5, "{0,}"},
        {"{0:{1}}", 5, "{0:{1}}"},
        {"{0} and {3}", 5, "5 and {3}"},
    });
    // The 13 rows have 13 different format strings, with one warning for each.
    EXPECT_EQ(log.Count(LogType::Warning), 13u);
    // This string was the first row of the table, so its warning has already been given.
    Format("{1}", 5);
    Format("{1}", 5);
    EXPECT_EQ(log.Count(LogType::Warning), 13u);  // once per format string
    EXPECT_TRUE(log.Contains("{0} and {3}"));
    EXPECT_EQ(FormatValue(2.5, "F0"), "3");
    // There is no surrounding item to show here, so an unknown format falls back to the default
    // text.
    EXPECT_EQ(FormatValue(1.5, "Q"), "1.5");
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
