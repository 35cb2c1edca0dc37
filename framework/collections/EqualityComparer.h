// Key equality for the framework's hash collections: comparer interface, stable hashes, and
// which types can hold a missing (null) value.
//
// A stored map is found again only when every run hashes a key to the same number, so these
// hashes never use std::hash (whose values may change between builds and runs): integers hash
// to their own value, strings by 32-bit FNV-1a over their UTF-8 bytes. Other key types
// specialise StableHash<T> with a hash that is equally fixed.
#pragma once

#include <any>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace com::brisel::rivenmarks {

// 32-bit FNV-1a of the bytes.
int StableStringHash(std::string_view bytes);
// As StableStringHash over the bytes with ASCII letters upper-cased.
int StableStringHashIgnoreCase(std::string_view bytes);
// Byte-wise equality with ASCII letters compared without case; other bytes compare exactly.
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);

// Types without a specialisation have no stable hash (no Get).
template <class T, class Enable = void>
struct StableHash {};

template <>
struct StableHash<bool> {
    static int Get(bool v) { return v ? 1 : 0; }
};

template <class T>
struct StableHash<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static int Get(T v) {
        if constexpr (sizeof(T) <= 4) {
            return int(int64_t(v));
        } else {
            uint64_t u = uint64_t(v);
            return int(uint32_t(u) ^ uint32_t(u >> 32));
        }
    }
};

template <class T>
struct StableHash<T, std::enable_if_t<std::is_enum_v<T>>> {
    static int Get(T v) {
        return StableHash<std::underlying_type_t<T>>::Get(std::underlying_type_t<T>(v));
    }
};

template <>
struct StableHash<float> {
    static int Get(float v) { return v == 0.0f ? 0 : std::bit_cast<int32_t>(v); }
};

template <>
struct StableHash<double> {
    static int Get(double v) {
        if (v == 0.0) return 0;
        uint64_t u = std::bit_cast<uint64_t>(v);
        return int(uint32_t(u) ^ uint32_t(u >> 32));
    }
};

template <>
struct StableHash<std::string> {
    static int Get(const std::string& v) { return StableStringHash(v); }
};

template <class T>
struct StableHash<std::optional<T>> {
    static int Get(const std::optional<T>& v) { return v ? StableHash<T>::Get(*v) : 0; }
};

// Types whose values can be missing: the collections refuse a missing key.
template <class T>
struct NullableTraits {
    static constexpr bool canBeNull = false;
    static bool IsNull(const T&) { return false; }
};
template <class T>
struct NullableTraits<T*> {
    static constexpr bool canBeNull = true;
    static bool IsNull(T* v) { return v == nullptr; }
};
template <class T>
struct NullableTraits<std::shared_ptr<T>> {
    static constexpr bool canBeNull = true;
    static bool IsNull(const std::shared_ptr<T>& v) { return !v; }
};
template <class T>
struct NullableTraits<std::optional<T>> {
    static constexpr bool canBeNull = true;
    static bool IsNull(const std::optional<T>& v) { return !v.has_value(); }
};
template <>
struct NullableTraits<std::any> {
    static constexpr bool canBeNull = true;
    static bool IsNull(const std::any& v) { return !v.has_value(); }
};
template <class F>
struct NullableTraits<std::function<F>> {
    static constexpr bool canBeNull = true;
    static bool IsNull(const std::function<F>& v) { return !v; }
};

template <class T>
bool IsNull(const T& v) {
    return NullableTraits<T>::IsNull(v);
}

template <class T>
class IEqualityComparer {
public:
    virtual ~IEqualityComparer() = default;
    virtual bool Equals(const T& a, const T& b) const = 0;
    virtual int GetHashCode(const T& value) const = 0;
};

// The type's default equality: operator== and StableHash<T>.
template <class T>
class EqualityComparer : public IEqualityComparer<T> {
public:
    static const EqualityComparer& Default() {
        static const EqualityComparer instance;
        return instance;
    }
    bool Equals(const T& a, const T& b) const override { return a == b; }
    int GetHashCode(const T& value) const override { return StableHash<T>::Get(value); }
};

// Ordinal string equality that ignores the case of ASCII letters.
class OrdinalIgnoreCaseComparer : public IEqualityComparer<std::string> {
public:
    static const OrdinalIgnoreCaseComparer& Instance() {
        static const OrdinalIgnoreCaseComparer instance;
        return instance;
    }
    bool Equals(const std::string& a, const std::string& b) const override {
        return EqualsOrdinalIgnoreCase(a, b);
    }
    int GetHashCode(const std::string& value) const override {
        return StableStringHashIgnoreCase(value);
    }
};

}  // namespace com::brisel::rivenmarks
