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
// graph with type name compares. A small direct-mapped table per thread and target holds the
// answers; a slot taken by another type is simply worked out again.
template <class T, class From>
T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    if (!p) return nullptr;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool ok = false;
    };
    constexpr std::size_t kSlots = 64;
    thread_local Entry table[kSlots];
    const std::type_info* type = &typeid(*p);
    Entry& e = table[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    auto* bytes = reinterpret_cast<char*>(const_cast<std::remove_cv_t<From>*>(p));
    if (e.type != type) {
        T* t = dynamic_cast<T*>(p);
        e.type = type;
        e.ok = t != nullptr;
        e.offset = t ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(t)) - bytes : 0;
        return t;
    }
    return e.ok ? reinterpret_cast<T*>(bytes + e.offset) : nullptr;
}

}  // namespace engine
