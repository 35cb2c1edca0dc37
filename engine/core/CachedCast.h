// CachedCast: dynamic_cast with the answer remembered per dynamic type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// The same result as dynamic_cast<T*>(p) for a polymorphic `From` that no type holds twice
// and a `T` that is nobody's virtual base (the offset to a virtual base depends on the type
// being built while a constructor runs). For one dynamic type the offset from its `From` subobject
// to its `T` subobject (or the cast failing) never changes, so it is worked out once per dynamic
// type and then applied to a pointer: a type id load and a compare in place of a walk of the class
// graph with type name compares. A small two-way table per thread and target holds the answers; a
// type whose set is full is simply worked out again.
template <class T, class From>
T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    if (!p) return nullptr;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool ok = false;
    };
    // Two ways per set, so that two busy types meeting in one set do not evict each other on
    // every call; the set comes from the type id's address through a multiplicative hash (the
    // low bits of those addresses alone are much alike).
    constexpr std::size_t kSets = 128;
    thread_local Entry table[kSets][2];
    const std::type_info* type = &typeid(*p);
    const std::size_t set =
        std::size_t(
            (std::uint64_t(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ULL) >> 57) %
        kSets;
    Entry* ways = table[set];
    auto* bytes = reinterpret_cast<char*>(const_cast<std::remove_cv_t<From>*>(p));
    Entry* hit = ways[0].type == type ? &ways[0] : ways[1].type == type ? &ways[1] : nullptr;
    if (!hit) {
        T* t = dynamic_cast<T*>(p);
        // The newest answer goes to the first way; the one it displaces moves to the second.
        ways[1] = ways[0];
        ways[0].type = type;
        ways[0].ok = t != nullptr;
        ways[0].offset =
            t ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(t)) - bytes : 0;
        return t;
    }
    const Entry& e = *hit;
    return e.ok ? reinterpret_cast<T*>(bytes + e.offset) : nullptr;
}

}  // namespace engine
