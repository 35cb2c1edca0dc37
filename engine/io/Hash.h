// MD5 and SHA-256 digests, raw and as hexadecimal text.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Hash {
public:
    static std::array<uint8_t, 16> Md5(std::span<const uint8_t> data);
    static std::array<uint8_t, 32> Sha256(std::span<const uint8_t> data);
    // Digest of the bytes of `text` (UTF-8 as given), as lower-case hex.
    static std::string Md5Hex(std::string_view text);
    static std::string Sha256Hex(std::string_view text);
    static std::string Md5Hex(std::span<const uint8_t> data);
    static std::string Sha256Hex(std::span<const uint8_t> data);

    // Two digits per byte, in byte order.
    static std::string ToHex(std::span<const uint8_t> bytes, bool upperCase = false);
};

}  // namespace engine
