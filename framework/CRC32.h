// CRC32: the preference file's checksum (zlib's CRC-32), as a signed 32-bit value.
#pragma once

#include <cstdint>
#include <istream>
#include <span>

namespace com::brisel::rivenmarks {

class CRC32 {
public:
    // CRC-32 (reflected polynomial 0xEDB88320, all-ones start, final complement) of the bytes,
    // reinterpreted as signed.
    static int GetCrc32(std::span<const uint8_t> data);

    // A running register for data that arrives in pieces.
    void Reset() { crc = 0; }
    void Update(uint8_t value);
    void Update(std::span<const uint8_t> block);
    // Reads the stream to its end.
    void Update(std::istream& stream);
    int Value() const { return int(crc); }

private:
    uint32_t crc = 0;
};

}  // namespace com::brisel::rivenmarks
