// CRC-32 over zlib's crc32.
#include "engine/io/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine {

// zlib takes a uInt length, so longer data goes through in chunks, each continuing from the last
// CRC. Empty data skips the loop and returns crc unchanged, even when its pointer is null.
uint32_t Crc32::Update(uint32_t crc, std::span<const uint8_t> data) {
    uLong c = crc;
    size_t done = 0;
    while (done < data.size()) {
        size_t chunk = std::min<size_t>(data.size() - done, UINT_MAX);
        c = crc32(c, data.data() + done, uInt(chunk));
        done += chunk;
    }
    return uint32_t(c);
}

uint32_t Crc32::Compute(std::span<const uint8_t> data) {
    return Update(0, data);
}

uint32_t Crc32::Compute(std::string_view bytes) {
    return Compute(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace engine
