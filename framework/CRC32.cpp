// CRC32 over the engine's CRC-32 codec.
#include "framework/CRC32.h"

#include "engine/io/Crc32.h"

namespace com::brisel::rivenmarks {

// Wraps the engine's checksum routine in two ways: a one-shot call over a whole buffer, and a
// register carried between Update calls.
int CRC32::GetCrc32(std::span<const uint8_t> data) {
    return int(engine::Crc32::Compute(data));
}

void CRC32::Update(uint8_t value) {
    crc = engine::Crc32::Update(crc, std::span(&value, 1));
}

void CRC32::Update(std::span<const uint8_t> block) {
    crc = engine::Crc32::Update(crc, block);
}

void CRC32::Update(std::istream& stream) {
    char buffer[4096];
    while (stream) {
        stream.read(buffer, sizeof buffer);
        // The last read usually comes up short and fails the stream, but its bytes still count:
        // 10000 bytes arrive as 4096, 4096 and 1808.
        auto got = stream.gcount();
        if (got <= 0) break;
        Update(std::span(reinterpret_cast<const uint8_t*>(buffer), size_t(got)));
    }
}

}  // namespace com::brisel::rivenmarks
