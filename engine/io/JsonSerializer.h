// The JSON field serialiser: records list their fields once; ToJson/FromJson walk them in order.
//
//   struct Bar { float x = 0; AIM_FIELDS(Bar, x) };
//   struct Foo {
//       int a = 1; std::string b; Kind k = Kind::X; std::vector<Bar> bars;
//       AIM_FIELDS(Foo, a, b, k, bars)
//   };
//   std::string text = engine::ToJson(foo);      // {"a":1,"b":"","k":0,"bars":[]}
//   Foo back = engine::FromJson<Foo>(text);
//
// Writing: compact (no white space), fields in declared order (base record first with
// AIM_FIELDS_DERIVED), enums as their integer value, floats in the shortest text that reads
// back to the same float (at most 9 significant digits), doubles likewise (at most 17).
// A non-finite float has no JSON form and is written as null (it reads back as the default);
// negative zero is written "-0.0" so that it reads back as a float.
// Strings are written as UTF-8; ill-formed bytes become U+FFFD so the output always parses.
//
// Reading: text that is not JSON, that nests deeper than 128 levels or whose tree would pass
// the memory bound (engine/io/BoundedJson.h), or whose top level is not of the target's kind,
// throws JsonError. Inside a record: a missing field keeps the value it had (the default of a new
// record), an unknown field is ignored, and a field whose JSON value has the wrong type (or an
// integer out of the field's range) is skipped and keeps its value too. A present array
// replaces the whole vector; an element of the wrong type becomes a default element, so
// positions line up with the text.
//
// Supported field types: bool, every integer type, float, double, enums, std::string,
// std::vector<T>, std::array<T, N>, C arrays, std::optional<T> (empty is null), records.
//
// Other modules add their types in one of two ways, next to the type:
//   - as an object with named fields:
//       template <> struct engine::JsonFields<Vector3> {
//           template <class Self, class V> static void Visit(Self& s, V& v) {
//               v("x", s.x); v("y", s.y); v("z", s.z);
//           }
//       };
//   - with a representation of their own:
//       template <> struct engine::JsonTraits<Foo> {
//           static void Write(engine::JsonWriter& w, const Foo& value);
//           static bool Read(const engine::JsonNode& node, Foo& value);  // false: type mismatch
//       };
// A record whose JSON names differ from its member names writes the visit itself:
//       template <class Self, class V> static void AimVisit(Self& self, V& v) {
//           v("default", self.defaultValue);
//       }
#pragma once

#include <array>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Text that is not JSON, or not of the expected kind at the top level.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends compact JSON to a string. Keys and values must be given in a valid order.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    // Already-formed JSON, inserted as one value.
    void Raw(std::string_view json);

    const std::string& Text() const { return out; }
    std::string Take() { return std::move(out); }

private:
    void BeforeValue();
    std::string out;
    bool needComma = false;
};

// A read-only view of one parsed JSON value (valid while the parsed document lives).
class JsonNode {
public:
    JsonNode() = default;
    explicit JsonNode(const nlohmann::json* value) : value(value) {}

    bool Exists() const { return value != nullptr; }
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // Typed reads; false (and `out` unchanged) when the value does not fit.
    bool GetBool(bool& out) const;
    // Integers, and floats with an integral value, within the range.
    bool GetInt64(int64_t& out) const;
    bool GetUInt64(uint64_t& out) const;
    bool GetDouble(double& out) const;
    bool GetString(std::string& out) const;

    size_t Size() const;                        // elements of an array, 0 otherwise
    JsonNode At(size_t index) const;            // of an array
    JsonNode Find(std::string_view key) const;  // member of an object; !Exists() when absent

    // The underlying value, for code that includes <nlohmann/json.hpp> itself.
    const nlohmann::json& Raw() const { return *value; }

private:
    const nlohmann::json* value = nullptr;
};

// Customisation points; see the top of this file.
template <class T, class Enable = void>
struct JsonTraits {};
template <class T, class Enable = void>
struct JsonFields {};

namespace json_detail {

// Field names of an AIM_FIELDS list, split once from its stringised argument list.
class FieldNames {
public:
    FieldNames(const char* list, size_t expected);
    std::string_view operator[](size_t i) const { return names[i]; }

private:
    std::vector<std::string_view> names;
};

struct ProbeVisitor {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T>
concept HasTraits = requires(JsonWriter& w, const T& c, const JsonNode& n, T& m) {
    JsonTraits<T>::Write(w, c);
    { JsonTraits<T>::Read(n, m) } -> std::convertible_to<bool>;
};
template <class T>
concept HasExternalFields = requires(T& t, ProbeVisitor& v) {
    JsonFields<T>::Visit(t, v);
};
template <class T>
concept HasMemberFields = requires(T& t, ProbeVisitor& v) {
    T::AimVisit(t, v);
};
template <class T>
concept IsRecord = HasExternalFields<T> || HasMemberFields<T>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class Self, class Visitor>
void VisitRecord(Self& self, Visitor& visitor) {
    using T = std::remove_const_t<Self>;
    if constexpr (HasExternalFields<T>)
        JsonFields<T>::Visit(self, visitor);
    else
        T::AimVisit(self, visitor);
}

template <class Tuple, class Visitor, size_t... I>
void VisitTiedImpl(const Tuple& tied, const FieldNames& names, Visitor& visitor,
                   std::index_sequence<I...>) {
    (visitor(names[I], std::get<I>(tied)), ...);
}

template <class Tuple, class Visitor>
void VisitTied(const Tuple& tied, const FieldNames& names, Visitor& visitor) {
    VisitTiedImpl(tied, names, visitor, std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

}  // namespace json_detail

// Writes any supported value.
template <class T>
void JsonWrite(JsonWriter& w, const T& value);
// Reads any supported value; false when the JSON value's type does not fit (value unchanged,
// except that a record or array of the right kind is read as far as it fits).
template <class T>
bool JsonRead(const JsonNode& node, T& value);

namespace json_detail {

struct FieldWriter {
    JsonWriter& w;
    template <class F>
    void operator()(std::string_view name, const F& field) {
        w.Key(name);
        JsonWrite(w, field);
    }
};

struct FieldReader {
    const JsonNode& object;
    template <class F>
    void operator()(std::string_view name, F& field) {
        JsonNode member = object.Find(name);
        if (member.Exists()) JsonRead(member, field);
    }
};

template <class E>
bool ReadArrayElements(const JsonNode& node, E* elements, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        E element{};
        JsonRead(node.At(i), element);
        elements[i] = std::move(element);
    }
    return true;
}

}  // namespace json_detail

template <class T>
void JsonWrite(JsonWriter& w, const T& value) {
    using namespace json_detail;
    if constexpr (HasTraits<T>) {
        JsonTraits<T>::Write(w, value);
    } else if constexpr (IsRecord<T>) {
        w.BeginObject();
        FieldWriter fw{w};
        VisitRecord(value, fw);
        w.EndObject();
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        JsonWrite(w, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        w.Int(int64_t(value));
    } else if constexpr (std::is_integral_v<T>) {
        w.UInt(uint64_t(value));
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Double(double(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        w.String(std::string_view(value));
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            JsonWrite(w, *value);
        else
            w.Null();
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value || std::is_array_v<T>) {
        w.BeginArray();
        for (const auto& element : value) JsonWrite(w, element);
        w.EndArray();
    } else {
        static_assert(sizeof(T) == 0,
                      "not serialisable: add AIM_FIELDS, or specialise engine::JsonFields or "
                      "engine::JsonTraits");
    }
}

template <class T>
bool JsonRead(const JsonNode& node, T& value) {
    using namespace json_detail;
    if constexpr (HasTraits<T>) {
        return JsonTraits<T>::Read(node, value);
    } else if constexpr (IsRecord<T>) {
        if (!node.IsObject()) return false;
        FieldReader fr{node};
        VisitRecord(value, fr);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        return node.GetBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!JsonRead(node, raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t v;
        if (!node.GetInt64(v) || v < int64_t(std::numeric_limits<T>::min()) ||
            v > int64_t(std::numeric_limits<T>::max()))
            return false;
        value = T(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t v;
        if (!node.GetUInt64(v) || v > uint64_t(std::numeric_limits<T>::max())) return false;
        value = T(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double v;
        if (!node.GetDouble(v)) return false;
        // A number that rounds past float's finite range (0.1e98) would become infinity,
        // which writes back as null and loses the field: it is out of range, as for integers.
        // The bound is the largest float plus half its last step, where rounding tips over.
        if constexpr (std::is_same_v<T, float>)
            if (std::fabs(v) >= 3.4028235677973366e38) return false;
        value = T(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return node.GetString(value);
    } else if constexpr (IsOptional<T>::value) {
        if (node.IsNull()) {
            value.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!JsonRead(node, inner)) return false;
        value = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!node.IsArray()) return false;
        using E = typename T::value_type;
        T out(node.Size());
        for (size_t i = 0; i < out.size(); ++i) {
            E element{};
            if (JsonRead(node.At(i), element)) out[i] = std::move(element);
        }
        value = std::move(out);
        return true;
    } else if constexpr (IsStdArray<T>::value || std::is_array_v<T>) {
        if (!node.IsArray()) return false;
        size_t count = std::min(node.Size(), std::size(value));
        return ReadArrayElements(node, std::data(value), count);
    } else {
        static_assert(sizeof(T) == 0,
                      "not serialisable: add AIM_FIELDS, or specialise engine::JsonFields or "
                      "engine::JsonTraits");
    }
}

// Compact JSON text of a value (usually a record).
template <class T>
std::string ToJson(const T& value) {
    JsonWriter w;
    JsonWrite(w, value);
    return w.Take();
}

namespace json_detail {
// Parses `text` and calls `read` with the root node; throws JsonError on invalid JSON.
void ParseAndRead(std::string_view text, void* context, bool (*read)(const JsonNode&, void*));
}  // namespace json_detail

// Reads `text` into `value` (fields absent from the text keep their current values).
// Throws JsonError when the text is not JSON or its top level is not of T's kind.
template <class T>
void FromJson(std::string_view text, T& value) {
    json_detail::ParseAndRead(text, &value, [](const JsonNode& root, void* target) {
        return JsonRead(root, *static_cast<T*>(target));
    });
}

// A new T (default-constructed, then read). Throws JsonError as above.
template <class T>
T FromJson(std::string_view text) {
    T value{};
    FromJson(text, value);
    return value;
}

}  // namespace engine

// Lists a record's fields, in the order they are written. Put it in a public section of the
// struct or class, after the fields (private fields may be listed); the member names become
// the JSON keys. A derived record uses AIM_FIELDS_DERIVED, or it would hide its base's fields.
#define AIM_FIELDS(Type, ...)                                                           \
    auto AimTie() {                                                                     \
        return std::tie(__VA_ARGS__);                                                   \
    }                                                                                   \
    auto AimTie() const {                                                               \
        return std::tie(__VA_ARGS__);                                                   \
    }                                                                                   \
    static const ::engine::json_detail::FieldNames& AimFieldNames() {                   \
        static const ::engine::json_detail::FieldNames names(                           \
            #__VA_ARGS__, std::tuple_size_v<decltype(std::declval<Type&>().AimTie())>); \
        return names;                                                                   \
    }                                                                                   \
    template <class AimSelf, class AimVisitor>                                          \
    static void AimVisit(AimSelf& self, AimVisitor& visitor) {                          \
        ::engine::json_detail::VisitTied(self.AimTie(), AimFieldNames(), visitor);      \
    }

// As AIM_FIELDS for a record derived from another record: the base's fields come first.
#define AIM_FIELDS_DERIVED(Type, Base, ...)                                                  \
    auto AimTie() {                                                                          \
        return std::tie(__VA_ARGS__);                                                        \
    }                                                                                        \
    auto AimTie() const {                                                                    \
        return std::tie(__VA_ARGS__);                                                        \
    }                                                                                        \
    static const ::engine::json_detail::FieldNames& AimFieldNames() {                        \
        static const ::engine::json_detail::FieldNames names(                                \
            #__VA_ARGS__, std::tuple_size_v<decltype(std::declval<Type&>().AimTie())>);      \
        return names;                                                                        \
    }                                                                                        \
    template <class AimSelf, class AimVisitor>                                               \
    static void AimVisit(AimSelf& self, AimVisitor& visitor) {                               \
        using AimBaseRef = std::conditional_t<std::is_const_v<AimSelf>, const Base&, Base&>; \
        ::engine::json_detail::VisitRecord(static_cast<AimBaseRef>(self), visitor);          \
        ::engine::json_detail::VisitTied(self.AimTie(), AimFieldNames(), visitor);           \
    }
