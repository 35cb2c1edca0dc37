// FrameworkUtils: JSON helpers over the field serialiser, and the player's random user id.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Base64.h"
#include "engine/io/JsonDepth.h"
#include "engine/io/JsonSerializer.h"

namespace com::brisel::rivenmarks {

class FrameworkUtils {
public:
    template <class T>
    static std::string JsonSerialize(const T& value, bool isIntend) {
        std::string compact = engine::ToJson(value);
        return isIntend ? Indent(compact) : compact;
    }
    // Base64 of the compact JSON's UTF-8 bytes; "" on any error.
    template <class T>
    static std::string JsonSerializeWithBase64(const T& value) {
        try {
            return engine::Base64::Encode(engine::ToJson(value));
        } catch (...) {
            return "";
        }
    }
    // U+FEFF trimmed at both ends; nothing when the text is not a T. Text that is not JSON
    // (or nests too deep to read safely) throws engine::JsonError.
    template <class T>
    static std::optional<T> JsonDeserialize(std::string_view json) {
        std::string text = TrimBom(json);
        if (engine::JsonNestsDeeperThan(text)) throw engine::JsonError("JSON nested too deep");
        if (text == "null") return std::nullopt;
        return engine::FromJson<T>(text);
    }
    // Nothing on any error.
    template <class T>
    static std::optional<T> JsonDeserializeWithBase64(std::string_view b) {
        try {
            auto bytes = engine::Base64::TryDecode(TrimBom(b));
            if (!bytes) return std::nullopt;
            return JsonDeserialize<T>(std::string(bytes->begin(), bytes->end()));
        } catch (...) {
            return std::nullopt;
        }
    }

    // "player-uuid" from the key-value store, made on first use: a platform prefix and a
    // fresh GUID (32 lower-case hex digits).
    static std::string GetRandomUserId();

    static std::string TrimBom(std::string_view text);
    static std::string Indent(const std::string& compactJson);
};

}  // namespace com::brisel::rivenmarks
