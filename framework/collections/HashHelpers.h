// Capacity sizing of the framework's hash collections: a table of primes and growth steps.
#pragma once

#include <array>

namespace com::brisel::rivenmarks {

class HashHelpers {
public:
    // The largest capacity the collections grow to (0x7FEFFFFD).
    static constexpr int MaxPrimeArrayLength = 2146435069;
    // 3, 7, then each the smallest prime above 6/5 of the one before; the last is the maximum.
    static const std::array<int, 104> primes;

    // The first table entry >= min, or min itself past the table. A negative min throws
    // ArgumentException "Arg_HTCapacityOverflow".
    static int GetPrime(int min);
    // About double oldSize, capped at MaxPrimeArrayLength (computed in 32-bit arithmetic).
    static int ExpandPrime(int oldSize);
};

}  // namespace com::brisel::rivenmarks
