// SerializableTuple: records of two, three or four items with equality by items, a combined
// hash and a text form "(a, b)". A concrete tuple type derives from one of the three forms.
#pragma once

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/io/JsonSerializer.h"
#include "framework/collections/EqualityComparer.h"

namespace com::brisel::rivenmarks {

// Declared in three forms: two, three and four items.
template <class... Ts>
class SerializableTuple;

namespace tuple_detail {

// An item's own hash; a missing item hashes to 0.
template <class T>
int ItemHash(const T& item) {
    // The null test is compiled only for types that NullableTraits marks as nullable, and it has
    // to come before the dereference in the last branch below.
    if constexpr (NullableTraits<T>::canBeNull)
        if (IsNull(item)) return 0;
    // Chosen at compile time: a type with its own StableHash is hashed directly, while one without
    // is dereferenced and its content hashed by recursion.
    if constexpr (requires { StableHash<T>::Get(item); })
        return StableHash<T>::Get(item);
    else
        return ItemHash(*item);
}

// (x * 33) ^ y with 32-bit wrap-around.
inline int Combine(int x, int y) {
    // Unsigned arithmetic makes the wrap-around well defined, where signed overflow would not be.
    // Order counts: Combine(1, 2) is 33 ^ 2 = 35, but Combine(2, 1) is 66 ^ 1 = 67. The result can
    // be negative, so SerializableLookup masks the sign bit before picking a bucket.
    return int((uint32_t(x) * 33u) ^ uint32_t(y));
}

// An item's own text form; a missing item gives empty text.
template <class T>
std::string ItemText(const T& item) {
    if constexpr (NullableTraits<T>::canBeNull) {
        if (IsNull(item)) return {};
        return ItemText(*item);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Text goes in without quotes or escapes, so a comma inside an item looks like a
        // separator.
        return item;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Tested before the integral branch because bool counts as integral too and would print as
        // "1" or "0".
        return item ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, item);
        // to_chars writes no terminating zero, so the text ends at res.ptr. It gives the shortest
        // form that reads back to the same value, whatever the locale: 0.1 becomes "0.1" and 1.0
        // becomes "1".
        return std::string(buf, res.ptr);
    } else if constexpr (std::is_integral_v<T>) {
        // Character types print as numbers as well: 'A' gives "65".
        return std::to_string(item);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(std::underlying_type_t<T>(item));
    } else {
        // Any remaining type must offer a const ToString(); a nested tuple therefore keeps its own
        // parentheses, as in "((1, 2), 3)".
        return item.ToString();
    }
}

// Items compared in order, stopping at the first unequal pair.
template <class T>
bool ItemEquals(const T& a, const T& b) {
    // Floating-point items follow ==, so a tuple holding a NaN does not equal even itself.
    return a == b;
}

}  // namespace tuple_detail

template <class T1, class T2>
class SerializableTuple<T1, T2> {
public:
    // Declaring the destructor, even as defaulted, suppresses the implicit move operations, so
    // moving a tuple copies its items.
    virtual ~SerializableTuple() = default;
    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    // Only the items count: two different concrete types derived from the same form compare equal
    // when their items do.
    bool Equals(const SerializableTuple& other) const {
        return tuple_detail::ItemEquals(item1, other.item1) &&
               tuple_detail::ItemEquals(item2, other.item2);
    }
    int GetHashCode() const {
        return tuple_detail::Combine(tuple_detail::ItemHash(item1), tuple_detail::ItemHash(item2));
    }
    std::string ToString() const {
        return "(" + tuple_detail::ItemText(item1) + ", " + tuple_detail::ItemText(item2) + ")";
    }
    // A new item must be added here as well as to Equals, GetHashCode and ToString.
    AIM_FIELDS(SerializableTuple, item1, item2)

protected:
    SerializableTuple() = default;
    SerializableTuple(T1 item1, T2 item2) : item1(std::move(item1)), item2(std::move(item2)) {}

private:
    // The braces value-initialize, so a default-constructed tuple holds 0 for an int rather than
    // an indeterminate value.
    T1 item1{};
    T2 item2{};
};

template <class T1, class T2, class T3>
class SerializableTuple<T1, T2, T3> {
public:
    virtual ~SerializableTuple() = default;
    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    const T3& Item3() const { return item3; }
    bool Equals(const SerializableTuple& other) const {
        return tuple_detail::ItemEquals(item1, other.item1) &&
               tuple_detail::ItemEquals(item2, other.item2) &&
               tuple_detail::ItemEquals(item3, other.item3);
    }
    int GetHashCode() const {
        using namespace tuple_detail;
        // Folded from the left: item hashes 1, 2, 3 give 35, then 1155 ^ 3 = 1152.
        return Combine(Combine(ItemHash(item1), ItemHash(item2)), ItemHash(item3));
    }
    std::string ToString() const {
        using namespace tuple_detail;
        // A missing item still keeps its place: a null second item gives "(1, , 3)".
        return "(" + ItemText(item1) + ", " + ItemText(item2) + ", " + ItemText(item3) + ")";
    }
    AIM_FIELDS(SerializableTuple, item1, item2, item3)

protected:
    SerializableTuple() = default;
    SerializableTuple(T1 item1, T2 item2, T3 item3)
        : item1(std::move(item1)), item2(std::move(item2)), item3(std::move(item3)) {}

private:
    T1 item1{};
    T2 item2{};
    T3 item3{};
};

template <class T1, class T2, class T3, class T4>
class SerializableTuple<T1, T2, T3, T4> {
public:
    virtual ~SerializableTuple() = default;
    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    const T3& Item3() const { return item3; }
    const T4& Item4() const { return item4; }
    bool Equals(const SerializableTuple& other) const {
        return tuple_detail::ItemEquals(item1, other.item1) &&
               tuple_detail::ItemEquals(item2, other.item2) &&
               tuple_detail::ItemEquals(item3, other.item3) &&
               tuple_detail::ItemEquals(item4, other.item4);
    }
    int GetHashCode() const {
        using namespace tuple_detail;
        // Hashed as two pairs, not as a left fold: 1, 2, 3, 4 give 35 and 103, then 1155 ^ 103 =
        // 1252. Regrouping would change the hashes, and a restored lookup that had stored them for
        // its keys would no longer find its entries.
        return Combine(Combine(ItemHash(item1), ItemHash(item2)),
                       Combine(ItemHash(item3), ItemHash(item4)));
    }
    std::string ToString() const {
        using namespace tuple_detail;
        return "(" + ItemText(item1) + ", " + ItemText(item2) + ", " + ItemText(item3) + ", " +
               ItemText(item4) + ")";
    }
    AIM_FIELDS(SerializableTuple, item1, item2, item3, item4)

protected:
    SerializableTuple() = default;
    SerializableTuple(T1 item1, T2 item2, T3 item3, T4 item4)
        : item1(std::move(item1)),
          item2(std::move(item2)),
          item3(std::move(item3)),
          item4(std::move(item4)) {}

private:
    T1 item1{};
    T2 item2{};
    T3 item3{};
    T4 item4{};
};

}  // namespace com::brisel::rivenmarks
