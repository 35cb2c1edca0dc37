// CRC-32 as zlib computes it (ISO-HDLC, reflected polynomial 0xEDB88320).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class Crc32 {
public:
    static uint32_t Compute(std::span<const uint8_t> data);
    static uint32_t Compute(std::string_view bytes);
    // Continues a running CRC: Update(Compute(a), b) == Compute(a + b); start from 0.
    static uint32_t Update(uint32_t crc, std::span<const uint8_t> data);
};

}  // namespace engine
