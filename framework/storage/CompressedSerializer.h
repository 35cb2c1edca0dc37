// Records as raw-DEFLATE-compressed compact JSON, and as a header plus Base64 text for sharing.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonSerializer.h"

// The bytes are exactly one raw DEFLATE stream (no zlib or gzip wrapper, no length, no checksum)
// of the record's compact JSON in UTF-8 without a byte-order mark. The string form is the
// caller's header immediately followed by the standard padded Base64 of those bytes.
//
// Readers never throw: any failure is logged as an exception and gives an empty optional
// (a missing header gives an empty optional and logs nothing). Writers do not catch.
class CompressedSerializer {
public:
    template <class T>
    static std::vector<uint8_t> Serialize(const T& obj) {
        return Compress(engine::ToJson(obj));
    }

    template <class T>
    static std::string SerializeToString(const T& obj, std::string_view uniqueHeader) {
        return std::string(uniqueHeader) + EncodeBase64(Serialize(obj));
    }

    template <class T>
    static std::optional<T> Deserialize(std::span<const uint8_t> serializedInstance) {
        T value{};
        if (!DeserializeInto(serializedInstance, value)) return std::nullopt;
        return value;
    }

    // White space anywhere in the text (line breaks, padding) is ignored.
    template <class T>
    static std::optional<T> Deserialize(std::string_view serializedInstance,
                                        std::string_view uniqueHeader) {
        auto bytes = DecodeStringForm(serializedInstance, uniqueHeader);
        if (!bytes) return std::nullopt;
        return Deserialize<T>(*bytes);
    }

    // Reads into an existing record (for records that are not copied by value); fields absent
    // from the data keep their values. False on failure, logged as for Deserialize.
    template <class T>
    static bool DeserializeInto(std::span<const uint8_t> serializedInstance, T& target) {
        auto json = InflateToText(serializedInstance);
        if (!json) return false;
        try {
            engine::FromJson(*json, target);
            return true;
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
            return false;
        }
    }

    // The steps above, for callers that hold bytes or text without a record.
    static std::vector<uint8_t> Compress(std::string_view json);
    // The inflated UTF-8 text (ill-formed bytes replaced), or empty after logging the failure.
    static std::optional<std::string> InflateToText(std::span<const uint8_t> bytes);
    static std::string EncodeBase64(std::span<const uint8_t> bytes);
    // Empty without a log when the header is missing; empty with one logged exception when the
    // rest is not Base64.
    static std::optional<std::vector<uint8_t>> DecodeStringForm(std::string_view text,
                                                                std::string_view uniqueHeader);
    // The text without any white space (ASCII and Unicode white space).
    static std::string RemoveWhiteSpace(std::string_view text);
};
