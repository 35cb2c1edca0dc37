// The prime table and the growth steps of the framework's hash collections.
#include "framework/collections/HashHelpers.h"

#include <cstdint>

#include "framework/collections/CollectionErrors.h"

namespace com::brisel::rivenmarks {

// Turns a requested or outgrown capacity into an array length: GetPrime scans this ascending
// table, and ExpandPrime doubles a size and sends the result through the same scan unless the cap
// applies.
const std::array<int, 104> HashHelpers::primes = {
    3,         7,         11,        17,         23,         29,         37,         47,
    59,        71,        89,        107,        131,        163,        197,        239,
    293,       353,       431,       521,        631,        761,        919,        1103,
    1327,      1597,      1931,      2333,       2801,       3371,       4049,       4861,
    5839,      7013,      8419,      10103,      12143,      14591,      17519,      21023,
    25229,     30293,     36353,     43627,      52361,      62851,      75431,      90523,
    108631,    130363,    156437,    187751,     225307,     270371,     324449,     389357,
    467237,    560689,    672827,    807403,     968897,     1162687,    1395263,    1674319,
    2009191,   2411033,   2893249,   3471899,    4166287,    4999559,    5999471,    7199369,
    8639249,   10367101,  12440537,  14928671,   17914409,   21497293,   25796759,   30956117,
    37147349,  44576837,  53492207,  64190669,   77028803,   92434613,   110921543,  133105859,
    159727031, 191672443, 230006941, 276008387,  331210079,  397452101,  476942527,  572331049,
    686797261, 824156741, 988988137, 1186785773, 1424142949, 1708971541, 2050765853, 2146435069,
};

int HashHelpers::GetPrime(int min) {
    if (min < 0) throw ArgumentException(SR::Arg_HTCapacityOverflow);
    // The first hit is the smallest fit only because the table ascends; 0 gives 3, so an empty
    // request still gets slots.
    for (int prime : primes)
        if (prime >= min) return prime;
    // Reached only for min above 2146435069; the result need not be prime.
    return min;
}

int HashHelpers::ExpandPrime(int oldSize) {
    // Doubling wraps in 32 bits; the unsigned reading catches the overflow.
    int newSize = int(uint32_t(oldSize) * 2u);
    // An oldSize of 1186785773 doubles to 2373571546, negative as an int, and is capped here
    // instead of reaching GetPrime.
    if (uint32_t(newSize) > uint32_t(MaxPrimeArrayLength) && oldSize < MaxPrimeArrayLength)
        return MaxPrimeArrayLength;
    // Rounds up, so 7 gives 14, then 17. At oldSize 2146435069 the cap is skipped and the negative
    // double makes GetPrime throw, which ends growth.
    return GetPrime(newSize);
}

}  // namespace com::brisel::rivenmarks
