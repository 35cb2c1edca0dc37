// Raw DEFLATE (RFC 1951): no zlib or gzip wrapper, no length prefix, no checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/io/IoError.h"

namespace engine {

class Deflate {
public:
    // Output past this many bytes is treated as corrupt data.
    static constexpr size_t kDefaultMaxOutput = size_t(16) << 20;

    // One raw DEFLATE stream at the best compression level.
    static std::vector<uint8_t> Compress(std::span<const uint8_t> data);
    static std::vector<uint8_t> Compress(std::string_view text);

    // Inflates one whole raw DEFLATE stream. Throws CorruptDataError when the data is corrupt,
    // ends before the stream's last block, or would inflate past `maxOutput` bytes.
    // Bytes after the end of the stream are ignored.
    static std::vector<uint8_t> Inflate(std::span<const uint8_t> data,
                                        size_t maxOutput = kDefaultMaxOutput);
};

}  // namespace engine
