// .NET-style composite and value formatting with the invariant culture.
//
//   engine::Format("{0} of {1}", 3, 10)          -> "3 of 10"
//   engine::Format("{0:f2}s", 1.005)             -> "1.00s"   (exact value is 1.00499...)
//   engine::Format("{0,5}|{1,-4}|", 42, "ab")    -> "   42|ab  |"
//   engine::Format("{0:hh\\:mm\\:ss}", span)      -> "01:02:03"
//
// Numbers
//   Standard formats: D/d (integers), F/f, N/n (groups of three with ","), P/p (times 100,
//   then " %"), E/e, G/g, R/r, X/x (integers). No precision digits means: D all digits, F/N/P two
//   decimals, E six, G shortest round-trip. An empty format is G.
//   Custom formats: 0 # . , % ‰ E+0 E-0 e0, 'quoted' and "quoted" text, \ escapes, and up to
//   three sections separated by ';' (positive;negative;zero).
//   Default text of a float or double ("{0}"): the shortest text that reads back to the same
//   value, fixed-point unless it needs more integer digits than the type's round-trip digits
//   (9 for float, 17 for double) or is below 0.0001: 0.1f -> "0.1", 1e20 -> "1E+20",
//   0.0001 -> "0.0001", 0.00001 -> "1E-05".
//
// Rounding
//   Standard formats round the exact binary value, halves away from zero: 2.5 "F0" -> "3",
//   0.125 "F2" -> "0.13", 2.675 "F2" -> "2.67" (2.675 is stored as 2.67499999...).
//   Custom formats first take 15 significant digits of a double (7 of a float), then round
//   those digits, halves away from zero: 2.675 "0.00" -> "2.68". Both match .NET Core 3.0+.
//   This is not Math.Round's half-to-even: use the math module's rounding for that.
//   A negative value keeps its sign when it rounds to zero: -0.001 "F2" -> "-0.00".
//
// Time spans
//   Standard: c (also t, T, and no format) "[-][d.]hh:mm:ss[.fffffff]", g
//   "[-][d:]h:mm:ss[.FFFFFFF]", G "[-]d:hh:mm:ss.fffffff". Custom: d..dddddddd, h hh, m mm, s ss,
//   f..fffffff, F..FFFFFFF, 'quoted' text, \ escapes, % before a lone specifier ("%m"). Any other
//   character (an unescaped ':' too) makes the format invalid. Custom formats show components
//   without sign.
//
// Bad format strings never throw or crash: an item with a missing argument, an invalid
// format or broken braces is written out as its raw text ("{3}", "{0:hh:mm}") so it is visible,
// and one warning per distinct format string goes to the engine log.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/DateTime.h"

namespace engine {

// One argument of a composite format: a number, text, boolean or time span.
class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Double, String, Bool, Span };

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        FormatArg(T v)
        : width(int(sizeof(T))) {
        if constexpr (std::is_signed_v<T>) {
            kind = Kind::Int;
            i = int64_t(v);
        } else {
            kind = Kind::UInt;
            u = uint64_t(v);
        }
    }
    FormatArg(bool v) : kind(Kind::Bool), b(v) {}
    FormatArg(char c) : kind(Kind::String), s(1, c) {}
    FormatArg(float v) : kind(Kind::Float), f(v) {}
    FormatArg(double v) : kind(Kind::Double), d(v) {}
    FormatArg(const char* v) : kind(Kind::String), s(v ? v : "") {}
    FormatArg(std::string_view v) : kind(Kind::String), s(v) {}
    FormatArg(const std::string& v) : kind(Kind::String), s(v) {}
    FormatArg(TimeSpan v) : kind(Kind::Span), spanTicks(v.ticks) {}

    Kind kind;
    int width = 0;  // bytes of the integer type, for X of negative values
    union {
        int64_t i;
        uint64_t u;
        float f;
        double d;
        bool b;
        int64_t spanTicks;
    };
    std::string s;
};

// Composite formatting over a list of arguments.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

// One value with a format, as the value's own ToString(format) would give it. An invalid
// format gives the value's default text (and a logged warning).
std::string FormatValue(const FormatArg& value, std::string_view format = {});

}  // namespace engine
