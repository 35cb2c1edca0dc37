// Parsing JSON from files and answers with a nesting limit and a bound on the tree's memory.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/io/JsonDepth.h"

namespace engine {

// What one document may cost. The tree's size is estimated as it is built (a value, a
// container, a member, a string and its characters each count what they take in memory at
// most); a document past either limit is corrupt data, refused before it is built whole.
struct JsonLimits {
    int maxDepth = kMaxJsonDepth;
    size_t maxTreeBytes = 24u << 20;
};

// Largest text a reader takes from one file: inflating stops at the same size.
inline constexpr size_t kMaxJsonFileBytes = 16u << 20;

namespace json_bounds {

// The estimate's unit costs: a value's slot in its container with the container's growth, a
// container's own allocation, an object member's node and key, a string's allocation.
inline constexpr size_t kValueCost = 32;
inline constexpr size_t kContainerCost = 64;
inline constexpr size_t kMemberCost = 96;
inline constexpr size_t kStringCost = 48;

// Forwards every event to nlohmann's tree builder until a limit is passed.
template <class BasicJson>
class BoundedSax {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;
    using number_integer_t = typename BasicJson::number_integer_t;
    using number_unsigned_t = typename BasicJson::number_unsigned_t;
    using number_float_t = typename BasicJson::number_float_t;
    using string_t = typename BasicJson::string_t;
    using binary_t = typename BasicJson::binary_t;

    BoundedSax(BasicJson& root, const JsonLimits& limits) : dom(root, false), limits(limits) {}

    bool null() { return Spend(kValueCost) && dom.null(); }
    bool boolean(bool v) { return Spend(kValueCost) && dom.boolean(v); }
    bool number_integer(number_integer_t v) { return Spend(kValueCost) && dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) {
        return Spend(kValueCost) && dom.number_unsigned(v);
    }
    bool number_float(number_float_t v, const string_t& s) {
        return Spend(kValueCost) && dom.number_float(v, s);
    }
    bool string(string_t& v) { return Spend(kValueCost + kStringCost + v.size()) && dom.string(v); }
    bool binary(binary_t& v) { return Spend(kValueCost + kStringCost + v.size()) && dom.binary(v); }
    bool start_object(std::size_t n) {
        return Enter() && Spend(kValueCost + kContainerCost) && dom.start_object(n);
    }
    bool key(string_t& v) { return Spend(kMemberCost + v.size()) && dom.key(v); }
    bool end_object() {
        --depth;
        return dom.end_object();
    }
    bool start_array(std::size_t n) {
        return Enter() && Spend(kValueCost + kContainerCost) && dom.start_array(n);
    }
    bool end_array() {
        --depth;
        return dom.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        error = e.what();
        return false;
    }

    const std::string& Error() const { return error; }

private:
    bool Enter() {
        if (++depth <= limits.maxDepth) return true;
        error = "JSON nests deeper than " + std::to_string(limits.maxDepth) + " levels";
        return false;
    }
    bool Spend(size_t bytes) {
        spent += bytes;
        if (spent <= limits.maxTreeBytes) return true;
        error = "JSON document too large to read (" + std::to_string(limits.maxTreeBytes >> 20) +
                " MiB bound)";
        return false;
    }

    Base dom;
    JsonLimits limits;
    int depth = 0;
    size_t spent = 0;
    std::string error;
};

}  // namespace json_bounds

// Parses `text` into `out` (nlohmann::json or ordered_json). False, with `out` discarded and
// the reason in `error` when given, for text that is not JSON or passes a limit. Never throws
// for bad input and never recurses per nesting level.
template <class BasicJson>
bool ParseJsonBounded(std::string_view text, BasicJson& out, std::string* error = nullptr,
                      const JsonLimits& limits = {}) {
    out = BasicJson();
    json_bounds::BoundedSax<BasicJson> sax(out, limits);
    bool ok = BasicJson::sax_parse(text.begin(), text.end(), &sax);
    if (!ok) {
        out = BasicJson(BasicJson::value_t::discarded);
        if (error) *error = sax.Error().empty() ? "invalid JSON" : sax.Error();
    }
    return ok;
}

// As above, returning the value, discarded when refused.
template <class BasicJson = nlohmann::json>
BasicJson ParseJsonBounded(std::string_view text, const JsonLimits& limits = {}) {
    BasicJson out;
    ParseJsonBounded(text, out, nullptr, limits);
    return out;
}

}  // namespace engine
