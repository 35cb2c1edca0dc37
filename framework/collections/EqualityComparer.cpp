// Stable string hashes and ASCII case-insensitive string equality.
#include "framework/collections/EqualityComparer.h"

namespace com::brisel::rivenmarks {
namespace {

// Saved maps keep these hashes, so changing either constant would make their string keys
// unfindable.
constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

unsigned char UpperAscii(unsigned char c) {
    // Bytes from 0x80 up pass unchanged, keeping UTF-8 sequences intact.
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

}  // namespace

int StableStringHash(std::string_view bytes) {
    uint32_t h = kFnvOffset;
    // Unsigned bytes avoid sign extension, and the product wraps modulo 2^32.
    for (unsigned char c : bytes) h = (h ^ c) * kFnvPrime;
    return int(h);
}

int StableStringHashIgnoreCase(std::string_view bytes) {
    uint32_t h = kFnvOffset;
    // Folds as EqualsOrdinalIgnoreCase does, so keys equal there hash alike: "Ab" and "aB" both
    // hash as "AB".
    for (unsigned char c : bytes) h = (h ^ UpperAscii(c)) * kFnvPrime;
    return int(h);
}

bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

}  // namespace com::brisel::rivenmarks
