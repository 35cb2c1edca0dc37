// Composite formatting, numeric standard/custom formats and time-span formats (invariant culture).
#include "engine/l10n/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Utf8.h"

namespace engine {
namespace {

// A decimal number: value = 0.d1d2d3... x 10^scale. `digits` has no leading or trailing zeros;
// empty means zero (then scale is 0).
struct Decimal {
    // Example: 120 is stored as "12" with scale 3, and 0.05 as "5" with scale -1. Code that edits
    // the digits calls Normalize afterwards, because IsZero and the rounding code rely on stripped
    // zeros.
    std::string digits;
    int scale = 0;
    // Kept apart from the digits, so a zero can still carry a sign, as -0.0 and small negatives
    // rounded to nothing do.
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
};

// Restores the form described on Decimal without changing the value. Each leading zero removed
// moves the point, so the scale drops by one; trailing zeros carry no value and leave it alone.
// Digits "00120" with scale 5 become "12" with scale 3, which is still 120. The sign is left
// untouched, even for zero.
void Normalize(Decimal& n) {
    size_t lead = n.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    n.digits.erase(0, lead);
    n.scale -= int(lead);
    n.digits.erase(n.digits.find_last_not_of('0') + 1);
}

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal n;
    n.negative = negative;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    n.digits.assign(buf, r.ptr);
    // The integer has no fraction, so the scale equals the digit count. This is set before
    // Normalize drops trailing zeros: 1200 starts as "1200" with scale 4 and ends as "12" with
    // scale 4.
    n.scale = int(n.digits.size());
    Normalize(n);
    return n;
}

Decimal FromSigned(int64_t v) {
    // Negating in unsigned arithmetic keeps the most negative int64 valid: its magnitude, 2 to the
    // power 63, does not fit in int64 and plain negation would overflow.
    uint64_t mag = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    return FromUnsigned(mag, v < 0);
}

// Parses the "d.ddde±x" text of to_chars/printf scientific output.
Decimal FromScientificText(std::string_view text) {
    Decimal n;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        n.negative = true;
        ++i;
    }
    int intDigits = 0;
    bool seenPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            seenPoint = true;
            continue;
        }
        n.digits += text[i];
        if (!seenPoint) ++intDigits;
    }
    int exponent = 0;
    if (i + 1 < text.size()) {
        // std::from_chars accepts a minus sign but not a plus sign, so the plus is stepped over by
        // hand.
        size_t at = i + 1 + (text[i + 1] == '+' ? 1 : 0);
        std::from_chars(text.data() + at, text.data() + text.size(), exponent);
    }
    // The digits before the point give the base scale and the exponent shifts it. "1.25e+03" gives
    // "125" with 1 + 3 = 4, which is 1250.
    n.scale = intDigits + exponent;
    Normalize(n);
    return n;
}

// Every digit of the exact binary value.
Decimal ExactDigits(double v) {
    // Zero has no digits to extract, but its sign bit is kept so that -0.0 can print as "-0.00".
    if (v == 0) {
        Decimal z;
        z.negative = std::signbit(v);
        return z;
    }
    int exp = 0;
    double frac = std::frexp(std::fabs(v), &exp);
    // A double holds at most 53 significant bits, so scaling the fraction by 2 to the power 53
    // gives a whole number with nothing lost.
    uint64_t mantissa = uint64_t(std::ldexp(frac, 53));
    int e = exp - 53;
    // Dropping factors of two leaves an odd mantissa, so -e is exactly the number of decimal
    // places needed. For 0.125 the loop ends at mantissa 1 and e = -3, and three places print it
    // in full.
    while (mantissa && (mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e;
    }
    // value = mantissa * 2^e; its decimal expansion ends -e places after the point.
    int fractionDigits = e < 0 ? -e : 0;
    // The extra 400 characters cover the integer part, which has at most 309 digits for a finite
    // double, plus the point and the terminator.
    std::vector<char> buf(size_t(fractionDigits) + 400);
    int len = std::snprintf(buf.data(), buf.size(), "%.*f", fractionDigits, std::fabs(v));
    std::string_view text(buf.data(), size_t(std::max(len, 0)));
    Decimal n;
    n.negative = std::signbit(v);
    size_t point = text.find('.');
    n.digits.reserve(text.size());
    for (char c : text)
        if (c != '.') n.digits += c;
    // The scale is where the point stood. "0.125" gives digits "0125" with scale 1, and Normalize
    // turns that into "125" with scale 0.
    n.scale = int(point == std::string_view::npos ? text.size() : point);
    Normalize(n);
    return n;
}

// The argument type matters: std::to_chars without a precision gives the fewest digits that read
// back to the same value of that type. 0.1f gives "1" as a float, but widened to double it would
// need many more digits.
template <class F>
Decimal ShortestDigits(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    Decimal n = FromScientificText(std::string_view(buf, size_t(r.ptr - buf)));
    n.negative = std::signbit(v);
    return n;
}

// Keeps `pos` digits (counted from the first digit; may be <= 0), rounding halves away from
// zero on the digits present.
void RoundAt(Decimal& n, int pos) {
    // Asking for at least as many digits as are present changes nothing. Missing places are padded
    // later by the text builders, not here.
    if (n.IsZero() || pos >= int(n.digits.size())) return;
    // Here the cut lies at least one place before the first digit, so the value is below half a
    // unit and becomes zero. The sign stays. A cut at exactly 0 is not caught here, since 0.5 to
    // no decimals must still round up to 1.
    if (pos < 0) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    bool up = n.digits[size_t(pos)] >= '5';
    n.digits.resize(size_t(pos));
    if (up) {
        int i = pos - 1;
        while (i >= 0 && n.digits[size_t(i)] == '9') n.digits[size_t(i--)] = '0';
        // Every kept digit was 9, or none was kept, so the carry makes a new leading digit and the
        // number gains a place. 999 kept to two digits goes from "99" to "100" with scale 4, which
        // Normalize shortens to "1", meaning 1000.
        if (i < 0) {
            n.digits.insert(n.digits.begin(), '1');
            n.scale += 1;
        } else {
            n.digits[size_t(i)]++;
        }
    }
    bool negative = n.negative;
    Normalize(n);
    n.negative = negative;
}

// ---- warnings, once per format string ----

void WarnOnce(std::string_view format, std::string_view what) {
    // Shared by all threads, hence the lock. The transparent comparator lets the lookup use a
    // string_view without building a string. The key is the format text alone, so a second kind of
    // problem in the same format is not logged.
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    {
        std::lock_guard lock(mutex);
        if (seen.count(format)) return;
        // Caps the memory used by formats built at run time. Once the set is full, a new format is
        // still logged but not remembered.
        if (seen.size() < 1024) seen.emplace(format);
    }
    // Logging happens after the lock is released, so a slow log call does not hold up other
    // threads that check their formats.
    Log::Warning(std::string("format: ") + std::string(what) + " in \"" + std::string(format) +
                 "\"");
}

// ---- numeric formats ----

struct StandardFormat {
    char letter = 'G';
    int precision = -1;  // -1: none given
};

// A standard format is one letter and up to nine digits; empty is "G".
std::optional<StandardFormat> ParseStandard(std::string_view f) {
    if (f.empty()) return StandardFormat{};
    char c = f[0];
    // Anything that does not start with an ASCII letter, such as "0.00", is left to the custom
    // formatter.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    StandardFormat standard{c, -1};
    if (f.size() == 1) return standard;
    // Nine digits keep the precision at or below 999,999,999, which fits in an int without an
    // overflow check in the loop.
    if (f.size() > 10) return std::nullopt;
    int p = 0;
    for (size_t i = 1; i < f.size(); ++i) {
        // One character that is not a digit turns the whole text into a custom format: "E2" is
        // standard, "E+0" is custom.
        if (f[i] < '0' || f[i] > '9') return std::nullopt;
        p = p * 10 + (f[i] - '0');
    }
    standard.precision = p;
    return standard;
}

void AppendGrouped(std::string& out, std::string_view intDigits) {
    size_t n = intDigits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the number of digits still to write is a multiple of three,
        // never before the first. For "1234567" that is at 6 and 3 remaining, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intDigits[i];
    }
}

// Fixed-point text of a rounded decimal with `decimals` places; optional grouping.
std::string FixedText(const Decimal& n, int decimals, bool group) {
    std::string intPart;
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i)
            intPart += i < int(n.digits.size()) ? n.digits[size_t(i)] : '0';
    } else {
        intPart = "0";
    }
    std::string out;
    if (group)
        AppendGrouped(out, intPart);
    else
        out = intPart;
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) {
            int idx = n.scale + k;  // digit index of place k+1 after the point
            out += (idx >= 0 && idx < int(n.digits.size())) ? n.digits[size_t(idx)] : '0';
        }
    }
    return out;
}

std::string ExponentText(int exponent, char e, int minDigits, bool plusSign) {
    std::string out(1, e);
    if (exponent < 0)
        out += '-';
    else if (plusSign)
        out += '+';
    std::string digits = std::to_string(std::abs(exponent));
    // The minimum only pads and never cuts: exponent 5 with three digits is "005", while 123 with
    // two stays "123".
    if (int(digits.size()) < minDigits) out += std::string(size_t(minDigits) - digits.size(), '0');
    return out + digits;
}

// Scientific text with `decimals` digits after the point (the number already rounded).
std::string ScientificText(const Decimal& n, int decimals, bool trimZeros, char e, int minExp) {
    std::string out;
    out += n.IsZero() ? '0' : n.digits[0];
    std::string frac;
    for (int k = 1; k <= decimals; ++k)
        frac += k < int(n.digits.size()) ? n.digits[size_t(k)] : '0';
    if (trimZeros) frac.erase(frac.find_last_not_of('0') + 1);
    if (!frac.empty()) out += '.' + frac;
    // The scale counts from a point before the first digit, but this notation puts one digit ahead
    // of the point, hence one less. Zero has no meaningful scale and gets exponent 0.
    int exponent = n.IsZero() ? 0 : n.scale - 1;
    return out + ExponentText(exponent, e, minExp, true);
}

// G: significant digits; scientific when the exponent is past `maxDigits` or below -5.
std::string GeneralText(const Decimal& n, int maxDigits, char e) {
    if (n.IsZero()) return "0";
    int digPos = n.scale;
    // Scale -3 is 0.0001, the last size written in full; 0.00001 has scale -4 and becomes "1E-05".
    // At the other end, 12345 rounded to two digits has scale 5, more than 2, and becomes
    // "1.2E+04".
    if (digPos > maxDigits || digPos < -3)
        return ScientificText(n, int(n.digits.size()) - 1, true, e, 2);
    std::string out;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i)
            out += i < int(n.digits.size()) ? n.digits[size_t(i)] : '0';
    } else {
        out = "0";
    }
    if (int(n.digits.size()) > std::max(digPos, 0)) {
        out += '.';
        // Restores the zeros that the scale stands for between the point and the first digit. For
        // 0.0012 the scale is -2, so two zeros go in before "12".
        for (int i = digPos; i < 0; ++i) out += '0';
        out += n.digits.substr(size_t(std::max(digPos, 0)));
    }
    return out;
}

enum class NumKind { Integer, Float, Double };

// The exact digits serve rounding to a given precision, while the native value is kept for the
// shortest form. ToNumber fills only the native field that matches `kind`.
struct Number {
    NumKind kind;
    Decimal exact;        // exact digits (integers, or the binary value of a float/double)
    double asDouble = 0;  // for shortest forms
    float asFloat = 0;
    bool isNegativeInt = false;
    uint64_t intBits = 0;  // two's complement of the integer, for X
    int intWidth = 8;
};

std::optional<std::string> FormatCustom(const Number& num, std::string_view format);

// nullopt: invalid format for this value.
std::optional<std::string> FormatNumber(const Number& num, std::string_view format) {
    auto standard = ParseStandard(format);
    if (!standard) return FormatCustom(num, format);
    const bool isInt = num.kind == NumKind::Integer;
    // Working copy: each case rounds it to its own precision, and the caller's number stays as it
    // was.
    Decimal n = num.exact;
    const std::string sign = n.negative ? "-" : "";
    char upper = char(std::toupper(static_cast<unsigned char>(standard->letter)));
    switch (upper) {
        case 'D': {
            if (!isInt) return std::nullopt;
            std::string digits = n.IsZero() ? "0" : FixedText(n, 0, false);
            // Precision counts digits without the sign, so -5 with D3 is "-005". The cap of 1000
            // limits the output size, and an integer has at most 20 digits, so the subtraction
            // cannot wrap.
            if (standard->precision > int(digits.size()))
                digits.insert(0, size_t(std::min(standard->precision, 1000)) - digits.size(), '0');
            return sign + digits;
        }
        case 'F':
        case 'N': {
            int decimals = standard->precision < 0 ? 2 : std::min(standard->precision, 1000);
            // RoundAt counts from the first digit, so the integer places are added to the
            // decimals. 12.345 has scale 2, and two decimals keep four digits.
            RoundAt(n, n.scale + decimals);
            std::string s = (isInt && n.IsZero()) ? "" : (n.negative ? "-" : "");
            return s + FixedText(n, decimals, upper == 'N');
        }
        case 'P': {
            int decimals = standard->precision < 0 ? 2 : std::min(standard->precision, 1000);
            // Multiplying by 100 is a shift of two places, with no floating-point error. It must
            // come before the rounding: 0.125 with P0 becomes 12.5 and then "13 %". Zero is
            // skipped because its scale has to stay 0.
            if (!n.IsZero()) n.scale += 2;
            RoundAt(n, n.scale + decimals);
            std::string s = (isInt && n.IsZero()) ? "" : (n.negative ? "-" : "");
            return s + FixedText(n, decimals, true) + " %";
        }
        case 'E': {
            int decimals = standard->precision < 0 ? 6 : std::min(standard->precision, 1000);
            // One digit stands before the point, so one more than the decimals is kept. A carry is
            // already in the scale when the exponent is written: 9.99 with E1 becomes "1.0E+001".
            RoundAt(n, decimals + 1);
            return sign + ScientificText(n, decimals, false, standard->letter, 3);
        }
        case 'G':
        case 'R': {
            char e = standard->letter == 'g' || standard->letter == 'r' ? 'e' : 'E';
            if (isInt) {
                if (upper == 'R') return std::nullopt;
                // Precision 0 counts as none given, so G0 prints the whole integer.
                if (standard->precision > 0) {
                    RoundAt(n, standard->precision);
                    return (n.IsZero() ? "" : sign) + GeneralText(n, standard->precision, e);
                }
                return sign + (n.IsZero() ? std::string("0") : FixedText(n, 0, false));
            }
            // Without a precision the text must read back to the same value, so the shortest
            // digits are used in place of the exact ones, which would print 0.1 with its full
            // binary tail.
            if (upper == 'R' || standard->precision <= 0) {
                Decimal shortest = num.kind == NumKind::Float ? ShortestDigits(num.asFloat)
                                                              : ShortestDigits(num.asDouble);
                int maxDigits =
                    std::max(int(shortest.digits.size()), num.kind == NumKind::Float ? 9 : 17);
                return (shortest.negative ? "-" : "") + GeneralText(shortest, maxDigits, e);
            }
            RoundAt(n, standard->precision);
            return sign + GeneralText(n, standard->precision, e);
        }
        case 'X': {
            if (!isInt) return std::nullopt;
            uint64_t bits = num.intBits;
            // A negative value was widened to 64 bits with its sign, so the mask cuts it back to
            // its own type: -1 as a four-byte integer gives "FFFFFFFF", not sixteen digits.
            // Eight-byte values skip this because a shift by 64 is undefined.
            if (num.intWidth < 8) bits &= (uint64_t(1) << (num.intWidth * 8)) - 1;
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
            std::string hex(buf, r.ptr);
            if (standard->letter == 'X')
                for (char& c : hex) c = char(std::toupper(static_cast<unsigned char>(c)));
            if (standard->precision > int(hex.size()))
                hex.insert(0, size_t(std::min(standard->precision, 1000)) - hex.size(), '0');
            return hex;
        }
        default:
            return std::nullopt;
    }
}

// Splits a custom format into its ';' sections, honouring quotes and escapes.
std::vector<std::string_view> Sections(std::string_view f) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            size_t close = f.find(c, i + 1);
            // An unclosed quote runs to the end of the format, so later semicolons are plain text.
            // FormatSection treats it the same way, and the two must agree.
            i = close == std::string_view::npos ? f.size() : close;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(f.substr(std::min(start, f.size())));
    return out;
}

// True when an exponent specifier starts at f[i] ('E'/'e', optional sign, then '0').
bool IsExponentAt(std::string_view f, size_t i) {
    if (i + 1 >= f.size()) return false;
    if (f[i + 1] == '0') return true;
    return (f[i + 1] == '+' || f[i + 1] == '-') && i + 2 < f.size() && f[i + 2] == '0';
}

// Works in two passes over the same text: the first measures the placeholders, then the number is
// scaled and rounded, and the second writes it. Both passes must skip escapes, quotes and
// exponents alike, or the counts no longer match the placeholders written. The sign comes from the
// caller, since a negative section supplies its own.
std::string FormatSection(Decimal n, std::string_view section, bool showSign) {
    // Pass 1: the shape of the placeholders.
    int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0;
    int scaleAdjust = 0, thousandPos = -1, thousandCount = 0;
    bool thousandSeps = false, scientific = false;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '#':
                ++digitCount;
                break;
            case '0':
                // Marks the leftmost and rightmost '0'. Between them every place is written, even
                // without a digit; outside them '#' places may stay empty.
                if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case ',':
                // A comma counts only after a placeholder and before the point. Its meaning
                // depends on what follows: another placeholder makes it grouping, while a run
                // right before the point divides by 1000 for each comma.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '\\':
                ++i;
                break;
            case '\'':
            case '"': {
                size_t close = section.find(c, i + 1);
                i = close == std::string_view::npos ? section.size() : close;
                break;
            }
            case 'E':
            case 'e':
                if (IsExponentAt(section, i)) {
                    scientific = true;
                    // IsExponentAt has checked that a zero follows the optional sign, so these
                    // steps stay inside the section. The zeros must be skipped here, or they would
                    // count as digit placeholders.
                    ++i;
                    if (section[i] == '+' || section[i] == '-') ++i;
                    while (i + 1 < section.size() && section[i + 1] == '0') ++i;
                }
                break;
            default:
                if (static_cast<unsigned char>(c) == 0xE2 &&
                    section.substr(i, 3) == "\xE2\x80\xB0") {
                    scaleAdjust += 3;  // per mille sign
                    i += 2;
                }
                break;
        }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
        // The last comma run touches the point, so it scales. 1234567 with "0,,.0" drops six
        // places and gives "1.2".
        if (thousandPos == decimalPos)
            scaleAdjust -= thousandCount * 3;
        else
            thousandSeps = true;
    }

    int exponent = 0;
    if (!n.IsZero()) {
        n.scale += scaleAdjust;
        // Fixed notation keeps all integer digits plus the decimal placeholders; scientific
        // notation keeps one digit for each placeholder. 2.675 with "0.00" has scale 1 and two
        // decimal places, so three digits stay.
        int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
        // Rounding before any output means the second pass never has to carry. 9.99 with "0.0"
        // becomes "1" with scale 2 here and is written as "10.0".
        RoundAt(n, pos);
        // The exponent makes up for the digits shown before the point: 1234 is "1.23E+03" with
        // "0.00E+00" but "12.3E+2" with "00.0E+0".
        if (scientific && !n.IsZero()) exponent = n.scale - decimalPos;
    }
    // Both marks change from counts from the left to positions relative to the point, the same
    // measure as `digPos`: 1 is the units place, 0 the first decimal, -1 the second.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;

    int digPos, adjust;
    if (!scientific) {
        digPos = std::max(n.scale, decimalPos);
        // Positive: the number has more integer digits than placeholders, and the extra ones are
        // written at the first placeholder. Negative: the number is shorter, and that many
        // placeholders pass before its first digit.
        adjust = n.scale - decimalPos;
    } else {
        digPos = decimalPos;
        adjust = 0;
    }
    // Positions (counted from the point) after which a group separator follows.
    std::vector<int> groupPos;
    if (thousandSeps)
        for (int p = 3; p < digPos; p += 3) groupPos.push_back(p);
    // Separators are used up from the largest position down, since digits are written from the
    // left. For 1234567 the positions are 3 and 6, and 6 comes first.
    int groupIdx = int(groupPos.size()) - 1;

    std::string out;
    if (showSign) out += '-';
    size_t di = 0;
    auto nextDigit = [&]() -> char { return di < n.digits.size() ? n.digits[di++] : '\0'; };
    auto afterDigit = [&]() {
        if (groupIdx >= 0 && digPos > 1 && digPos == groupPos[size_t(groupIdx)] + 1) {
            out += ',';
            --groupIdx;
        }
    };
    bool decimalWritten = false;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        // Writes the surplus integer digits ahead of the first placeholder or point, so none is
        // lost: 1234 with "0.0" writes 123 here and 4 at the '0'. Literal text before the
        // placeholder has already gone out.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            while (adjust > 0) {
                char d = nextDigit();
                out += d ? d : '0';
                afterDigit();
                --digPos;
                --adjust;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char d;
                if (adjust < 0) {
                    ++adjust;
                    // The number has not started yet, so a zero appears only from the leftmost '0'
                    // on: 5 is "005" with "000" but "05" with "#00".
                    d = digPos <= firstDigit ? '0' : '\0';
                } else {
                    d = nextDigit();
                    // The digits have run out, so zeros continue only up to the rightmost '0': 1
                    // is "1.0" with "0.0##".
                    if (!d) d = digPos > lastDigit ? '0' : '\0';
                }
                if (d) {
                    out += d;
                    afterDigit();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only if something will follow it, either a required zero or a
                // remaining digit. 1 with "0.##" is therefore "1", not "1.".
                if (lastDigit < 0 || (decimalPos < digitCount && di < n.digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
            case ';':
                break;
            case '%':
                out += '%';
                break;
            case '\\':
                if (i + 1 < section.size()) out += section[++i];
                break;
            case '\'':
            case '"': {
                size_t close = section.find(c, i + 1);
                size_t end = close == std::string_view::npos ? section.size() : close;
                out.append(section.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case 'E':
            case 'e':
                if (IsExponentAt(section, i)) {
                    char e = c;
                    ++i;
                    bool plus = section[i] == '+';
                    if (section[i] == '+' || section[i] == '-') ++i;
                    int zeros = 1;
                    while (i + 1 < section.size() && section[i + 1] == '0') {
                        ++i;
                        ++zeros;
                    }
                    out += ExponentText(exponent, e, zeros, plus);
                } else {
                    out += c;
                }
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::optional<std::string> FormatCustom(const Number& num, std::string_view format) {
    Decimal n = num.exact;
    // Runs before FormatSection rounds again, so that the second rounding sees the short decimal
    // and not the binary tail. Integers keep all their digits.
    if (num.kind == NumKind::Double) RoundAt(n, 15);
    if (num.kind == NumKind::Float) RoundAt(n, 7);
    auto sections = Sections(format);
    if (sections.size() > 3) sections.resize(3);
    std::string_view section = sections[0];
    bool showSign = n.negative;
    // An empty zero section does not count, and the first section is used instead.
    if (n.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
        showSign = false;
    } else if (n.negative && sections.size() >= 2 && !sections[1].empty() && !n.IsZero()) {
        // The negative section carries its own marking, so no minus is added: -5 with "0;(0)"
        // gives "(5)".
        section = sections[1];
        showSign = false;
    }
    if (num.kind == NumKind::Integer && n.IsZero()) showSign = false;
    return FormatSection(n, section, showSign);
}

// ---- time spans ----

std::string Pad(int64_t v, int width) {
    std::string s = std::to_string(v);
    if (int(s.size()) < width) s.insert(0, size_t(width) - s.size(), '0');
    return s;
}

std::optional<std::string> FormatSpan(TimeSpan span, std::string_view f) {
    const bool negative = span.ticks < 0;
    // Magnitudes; the most negative tick count still fits in uint64.
    uint64_t mag = negative ? uint64_t(0) - uint64_t(span.ticks) : uint64_t(span.ticks);
    const uint64_t days = mag / uint64_t(TimeSpan::kTicksPerDay);
    const int hours = int(mag / uint64_t(TimeSpan::kTicksPerHour) % 24);
    const int minutes = int(mag / uint64_t(TimeSpan::kTicksPerMinute) % 60);
    const int seconds = int(mag / uint64_t(TimeSpan::kTicksPerSecond) % 60);
    const int fraction = int(mag % uint64_t(TimeSpan::kTicksPerSecond));  // 7 digits
    const std::string sign = negative ? "-" : "";
    const std::string frac7 = Pad(fraction, 7);

    // A single character is read as a standard format, so "m" alone is rejected and minutes on
    // their own need "%m", which reaches the loop below.
    if (f.size() <= 1) {
        char c = f.empty() ? 'c' : f[0];
        std::string out = sign;
        if (c == 'c' || c == 't' || c == 'T') {
            if (days) out += std::to_string(days) + ".";
            out += Pad(hours, 2) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2);
            if (fraction) out += "." + frac7;
            return out;
        }
        if (c == 'g') {
            if (days) out += std::to_string(days) + ":";
            out += std::to_string(hours) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2);
            // 1.5 seconds has the fraction "5000000", trimmed to "5", so g gives "0:00:01.5" where
            // c gives "00:00:01.5000000".
            std::string trimmed = frac7.substr(0, frac7.find_last_not_of('0') + 1);
            if (fraction) out += "." + trimmed;
            return out;
        }
        if (c == 'G') {
            out += std::to_string(days) + ":" + Pad(hours, 2) + ":" + Pad(minutes, 2) + ":" +
                   Pad(seconds, 2) + "." + frac7;
            return out;
        }
        return std::nullopt;
    }

    std::string out;
    // Handles one run of equal characters at a time, with the run length as the width. Cases that
    // consume a different amount overwrite `run`, and the step at the end moves past it. "hh\:mm"
    // takes the hours, the escaped colon and then the minutes.
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        size_t run = 1;
        while (i + run < f.size() && f[i + run] == c) ++run;
        switch (c) {
            case 'd':
                if (run > 8) return std::nullopt;
                out += Pad(int64_t(days), int(run));
                break;
            case 'h':
            case 'm':
            case 's': {
                if (run > 2) return std::nullopt;
                int v = c == 'h' ? hours : c == 'm' ? minutes : seconds;
                out += Pad(v, int(run));
                break;
            }
            case 'f':
                if (run > 7) return std::nullopt;
                out += frac7.substr(0, run);
                break;
            case 'F': {
                if (run > 7) return std::nullopt;
                std::string part = frac7.substr(0, run);
                // Trailing zeros go, so a zero fraction adds nothing at all; a literal point
                // written before it remains.
                out += part.substr(0, part.find_last_not_of('0') + 1);
                break;
            }
            case '%':
                // Marks the next character as a specifier; "%%" is invalid.
                if (i + 1 >= f.size() || f[i + 1] == '%') return std::nullopt;
                run = 1;
                break;
            case '\\':
                if (i + 1 >= f.size()) return std::nullopt;
                out += f[i + 1];
                // Replaces the counted run with the backslash and its one escaped character, so
                // two backslashes in a row give one.
                run = 2;
                break;
            case '\'':
            case '"': {
                size_t close = f.find(c, i + 1);
                if (close == std::string_view::npos) return std::nullopt;
                out.append(f.substr(i + 1, close - i - 1));
                run = close - i + 1;
                break;
            }
            default:
                return std::nullopt;
        }
        i += run - 1;
    }
    return out;
}

// ---- values ----

Number ToNumber(const FormatArg& a) {
    Number n;
    switch (a.kind) {
        case FormatArg::Kind::Int:
            n.kind = NumKind::Integer;
            n.exact = FromSigned(a.i);
            n.intBits = uint64_t(a.i);
            n.intWidth = a.width;
            break;
        case FormatArg::Kind::UInt:
            n.kind = NumKind::Integer;
            n.exact = FromUnsigned(a.u, false);
            n.intBits = a.u;
            n.intWidth = a.width;
            break;
        case FormatArg::Kind::Float:
            n.kind = NumKind::Float;
            n.asFloat = a.f;
            // Widening a float to double loses nothing, so these are the float's own exact digits.
            n.exact = ExactDigits(double(a.f));
            break;
        default:
            n.kind = NumKind::Double;
            n.asDouble = a.d;
            n.exact = ExactDigits(a.d);
            break;
    }
    return n;
}

// nullopt: the format is not valid for the value.
std::optional<std::string> TryFormatValue(const FormatArg& a, std::string_view format) {
    switch (a.kind) {
        case FormatArg::Kind::String:
            return a.s;
        case FormatArg::Kind::Bool:
            return std::string(a.b ? "True" : "False");
        case FormatArg::Kind::Span:
            return FormatSpan(TimeSpan{a.spanTicks}, format);
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double: {
            double v = a.kind == FormatArg::Kind::Float ? double(a.f) : a.d;
            // Has to come before ToNumber, whose digit extraction works only on finite values.
            if (std::isnan(v)) return std::string("NaN");
            if (std::isinf(v)) return std::string(v < 0 ? "-Infinity" : "Infinity");
            return FormatNumber(ToNumber(a), format);
        }
        default:
            return FormatNumber(ToNumber(a), format);
    }
}

void AppendAligned(std::string& out, const std::string& text, int alignment) {
    size_t width = size_t(std::abs(alignment));
    // Width is measured by Utf8::Length and not by the byte size, which would pad non-ASCII text
    // too little. Text longer than the width is kept whole.
    size_t length = Utf8::Length(text);
    size_t pad = width > length ? width - length : 0;
    if (alignment > 0) out.append(pad, ' ');
    out += text;
    if (alignment < 0) out.append(pad, ' ');
}

// The digit loops test these limits before each step, so the ints cannot overflow: an index stops
// growing below 10,000,000 and an alignment soon after 10,000.
constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 10'000;

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view format) {
    if (auto text = TryFormatValue(value, format)) return *text;
    WarnOnce(format, "invalid format for the value");
    // The empty format is valid for every kind, so this result can be dereferenced without a
    // check.
    return *TryFormatValue(value, {});
}

std::string FormatList(std::string_view f, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(f.size() + 16 * args.size());
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                WarnOnce(f, "unmatched '}'");
                out += '}';
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A format item: {index[,alignment][:format]}
        size_t start = i;
        // The first closing brace ends the item, even inside its format text, so a custom format
        // cannot contain one.
        size_t close = f.find('}', i + 1);
        // Copies the item's raw text to the output and resumes after its brace, or at the end of
        // the string if there is none. Each caller must `continue` straight afterwards, because
        // `i` has already moved.
        auto malformed = [&](std::string_view why) {
            size_t end = close == std::string_view::npos ? f.size() : close + 1;
            out.append(f.substr(start, end - start));
            WarnOnce(f, why);
            i = end;
        };
        size_t p = i + 1;
        auto skipSpaces = [&] {
            while (p < f.size() && f[p] == ' ') ++p;
        };
        int index = 0;
        size_t digitsStart = p;
        while (p < f.size() && f[p] >= '0' && f[p] <= '9' && index < kMaxIndex)
            index = index * 10 + (f[p++] - '0');
        // Catches a missing number, as in "{}" or "{ 0}", and an index that hit the limit.
        if (p == digitsStart || index >= kMaxIndex) {
            malformed("malformed format item");
            continue;
        }
        skipSpaces();
        int alignment = 0;
        if (p < f.size() && f[p] == ',') {
            ++p;
            skipSpaces();
            bool minus = p < f.size() && f[p] == '-';
            if (minus) ++p;
            size_t alignStart = p;
            while (p < f.size() && f[p] >= '0' && f[p] <= '9' && alignment <= kMaxAlignment)
                alignment = alignment * 10 + (f[p++] - '0');
            if (p == alignStart || alignment > kMaxAlignment) {
                malformed("malformed alignment");
                continue;
            }
            if (minus) alignment = -alignment;
            skipSpaces();
        }
        std::string_view itemFormat;
        if (p < f.size() && f[p] == ':') {
            if (close == std::string_view::npos) {
                malformed("unclosed format item");
                continue;
            }
            // The format is taken exactly as written, spaces included: "{0: 0}" has a leading
            // space in its format.
            itemFormat = f.substr(p + 1, close - p - 1);
            if (itemFormat.find('{') != std::string_view::npos) {
                malformed("'{' inside a format item");
                continue;
            }
            p = close;
        }
        // With no format part, only spaces may stand between the number and the brace, so "{0x}"
        // ends up here.
        if (p >= f.size() || f[p] != '}') {
            malformed("malformed format item");
            continue;
        }
        if (size_t(index) >= args.size()) {
            malformed("format item without an argument");
            continue;
        }
        // Calls TryFormatValue and not FormatValue, because a failed item must show its raw text
        // here, not the value's default text.
        auto text = TryFormatValue(args[size_t(index)], itemFormat);
        if (!text) {
            malformed("invalid format for the argument");
            continue;
        }
        AppendAligned(out, *text, alignment);
        i = p + 1;
    }
    return out;
}

}  // namespace engine
