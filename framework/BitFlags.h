// BitFlags: bits of a 32-bit flag word; the index counts modulo 32.
#pragma once

#include <cstdint>

namespace Extensions {

class BitFlags {
public:
    static bool HasFlag(int flags, int index) {
        return (uint32_t(flags) >> (uint32_t(index) & 31u)) & 1u;
    }
    static int Flagged(int flags, int index, bool value) {
        uint32_t bit = 1u << (uint32_t(index) & 31u);
        return int(value ? uint32_t(flags) | bit : uint32_t(flags) & ~bit);
    }
};

}  // namespace Extensions
