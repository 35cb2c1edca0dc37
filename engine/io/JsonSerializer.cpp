// The non-template half of the field serialiser: the compact writer and the parsed-node view.
#include "engine/io/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/io/BoundedJson.h"
#include "engine/io/Utf8.h"

namespace engine {

// ---- JsonWriter ----

void JsonWriter::BeforeValue() {
    // needComma is true once the current container holds a value. Opening a container or writing a
    // key clears it; a finished value or closing bracket sets it. One flag serves any nesting,
    // since a closed container is itself a value of its parent.
    if (needComma) out += ',';
    needComma = true;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out += '{';
    needComma = false;
}

void JsonWriter::EndObject() {
    out += '}';
    // After an empty "{}" the flag is still false from BeginObject; without this the next sibling
    // would lack its comma.
    needComma = true;
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out += '[';
    needComma = false;
}

void JsonWriter::EndArray() {
    out += ']';
    needComma = true;
}

void JsonWriter::Key(std::string_view key) {
    // Going through String gives the key its escaping and the comma before it. Clearing the flag
    // after the colon keeps a comma off the value, so two members come out as {"a":1,"b":2}.
    String(key);
    out += ':';
    needComma = false;
}

void JsonWriter::Null() {
    BeforeValue();
    out += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    // The longest 64-bit values take 20 characters, sign included, so to_chars cannot run out of
    // room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void JsonWriter::Float(float value) {
    // JSON has no NaN or infinity. This comes before BeforeValue because Null calls it too, and a
    // second call would add a stray comma.
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    if (value == 0 && std::signbit(value)) {
        out += "-0.0";  // "-0" would read back as the integer 0
        return;
    }
    char buf[32];
    // The float overload is chosen, so 0.1f is written as 0.1 and not with the extra digits of its
    // double value.
    auto r = std::to_chars(buf, buf + sizeof buf, value);  // shortest text that reads back
    out.append(buf, r.ptr);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    if (value == 0 && std::signbit(value)) {
        out += "-0.0";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    // Declared outside the branch because value may view this buffer throughout the loop below.
    std::string repaired;
    if (!Utf8::IsValid(value)) {
        repaired = Utf8::Sanitize(value);
        value = repaired;
    }
    out += '"';
    for (char c : value) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // char may be signed, and without the cast the bytes of multi-byte UTF-8
                // characters would be negative and be escaped as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xF];
                    out += hex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The text goes in unchecked and unescaped, so the caller must pass exactly one complete JSON
// value.
void JsonWriter::Raw(std::string_view json) {
    BeforeValue();
    out += json;
}

// ---- JsonNode ----

bool JsonNode::IsNull() const {
    // A node without a value answers false here as well, which tells a missing member from one
    // stored as null.
    return value && value->is_null();
}
bool JsonNode::IsBool() const {
    return value && value->is_boolean();
}
bool JsonNode::IsNumber() const {
    return value && value->is_number();
}
bool JsonNode::IsString() const {
    return value && value->is_string();
}
bool JsonNode::IsArray() const {
    return value && value->is_array();
}
bool JsonNode::IsObject() const {
    return value && value->is_object();
}

bool JsonNode::GetBool(bool& out) const {
    if (!IsBool()) return false;
    out = value->get<bool>();
    return true;
}

bool JsonNode::GetInt64(int64_t& out) const {
    if (!value) return false;
    // The library also reports unsigned numbers as integers, so this case comes first; otherwise
    // values above the signed maximum would be converted without a range check.
    if (value->is_number_unsigned()) {
        auto v = value->get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int64_t>::max())) return false;
        out = int64_t(v);
        return true;
    }
    if (value->is_number_integer()) {
        out = value->get<int64_t>();
        return true;
    }
    if (value->is_number_float()) {
        // Floating-point input passes only when whole and in range: 3.0 gives 3, 3.5 fails. NaN
        // fails the negated range test, and the test precedes the cast because casting an
        // out-of-range double is undefined.
        double d = value->get<double>();
        // 2^63 is exactly representable; anything at or past it does not fit.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || std::trunc(d) != d)
            return false;
        out = int64_t(d);
        return true;
    }
    return false;
}

bool JsonNode::GetUInt64(uint64_t& out) const {
    if (!value) return false;
    if (value->is_number_unsigned()) {
        out = value->get<uint64_t>();
        return true;
    }
    if (value->is_number_integer()) {
        auto v = value->get<int64_t>();
        // A negative number is refused rather than wrapped to a huge unsigned one.
        if (v < 0) return false;
        out = uint64_t(v);
        return true;
    }
    if (value->is_number_float()) {
        double d = value->get<double>();
        // The upper bound is 2^64 and is excluded, as the largest value that fits is one less.
        if (!(d >= 0 && d < 18446744073709551616.0) || std::trunc(d) != d) return false;
        out = uint64_t(d);
        return true;
    }
    return false;
}

bool JsonNode::GetDouble(double& out) const {
    if (!IsNumber()) return false;
    out = value->get<double>();
    return true;
}

bool JsonNode::GetString(std::string& out) const {
    if (!IsString()) return false;
    out = value->get_ref<const std::string&>();
    return true;
}

size_t JsonNode::Size() const {
    // Objects also report 0, so an index loop over a node of the wrong kind does nothing.
    return IsArray() ? value->size() : 0;
}

JsonNode JsonNode::At(size_t index) const {
    if (!IsArray() || index >= value->size()) return JsonNode();
    // The node points into the parsed tree and is valid only while that tree exists unchanged.
    return JsonNode(&(*value)[index]);
}

JsonNode JsonNode::Find(std::string_view key) const {
    if (!IsObject()) return JsonNode();
    auto it = value->find(key);
    // A missing key gives an empty node, which can itself be searched, so lookups can be chained
    // without checks in between.
    if (it == value->end()) return JsonNode();
    return JsonNode(&*it);
}

// ---- helpers ----

namespace json_detail {

// Splits a comma-separated list and trims each piece, so "x, y" gives "x" and "y". The stored
// names are views into the list, which must therefore outlive this object.
FieldNames::FieldNames(const char* list, size_t expected) {
    std::string_view rest = list;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        while (!name.empty() &&
               (name.front() == ' ' || name.front() == '\t' || name.front() == '\n'))
            name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n'))
            name.remove_suffix(1);
        if (!name.empty()) names.push_back(name);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // A differing count would pair names with the wrong fields, so it stops here as a programming
    // error.
    if (names.size() != expected)
        throw std::logic_error(std::string("AIM_FIELDS: cannot read the field names of \"") + list +
                               "\"");
}

// The callback and its opaque context keep the target type out of this function. The tree is a
// local, so the callback must copy what it needs and keep no node after returning.
void ParseAndRead(std::string_view text, void* context, bool (*read)(const JsonNode&, void*)) {
    nlohmann::json root;
    std::string error;
    if (!ParseJsonBounded(text, root, &error)) throw JsonError("invalid JSON: " + error);
    if (!read(JsonNode(&root), context))
        throw JsonError("JSON does not have the expected kind of value at the top level");
}

}  // namespace json_detail
}  // namespace engine
