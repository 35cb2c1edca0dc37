// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/IoError.h"

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> data);
    static std::string Encode(std::string_view bytes);
    // Strict: the length is a multiple of 4, only alphabet characters, "=" only as the last one
    // or two characters. No white space is accepted. Throws CorruptDataError otherwise.
    static std::vector<uint8_t> Decode(std::string_view text);
    // As Decode, but nullopt instead of throwing.
    static std::optional<std::vector<uint8_t>> TryDecode(std::string_view text);
};

}  // namespace engine
