// Raw DEFLATE over zlib (windowBits -15).
#include "engine/io/Deflate.h"

#include <zlib.h>

#include <climits>
#include <string>

namespace engine {

// Feeds the input in chunks that fit zlib's uInt counters and drains the output after each one.
// Output is written straight into the vector at total_out, which is trimmed to length at the end.
std::vector<uint8_t> Deflate::Compress(std::span<const uint8_t> data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate: cannot start the compressor");
    std::vector<uint8_t> out;
    out.resize(deflateBound(&zs, uLong(data.size() > ULONG_MAX ? ULONG_MAX : data.size())) + 16);
    size_t consumed = 0;
    int rc = Z_OK;
    // Runs at least once, so empty input still gets a Z_FINISH call and yields a complete, empty
    // stream that Inflate can read.
    do {
        size_t chunk = std::min<size_t>(data.size() - consumed, UINT_MAX);
        zs.next_in = const_cast<Bytef*>(data.data() + consumed);
        zs.avail_in = uInt(chunk);
        bool last = consumed + chunk == data.size();
        do {
            if (zs.total_out == out.size()) out.resize(out.size() * 2);
            size_t room = std::min<size_t>(out.size() - zs.total_out, UINT_MAX);
            zs.next_out = out.data() + zs.total_out;
            zs.avail_out = uInt(room);
            // Z_FINISH goes only with the last chunk, as it ends the stream; earlier chunks must
            // leave it open.
            rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&zs);
                throw std::runtime_error("deflate: compressor error");
            }
        } while (zs.avail_out == 0 || (last && rc != Z_STREAM_END));
        consumed += chunk;
    } while (consumed < data.size());
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::vector<uint8_t> Deflate::Compress(std::string_view text) {
    return Compress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Decompresses through a fixed buffer until the stream marks its own end; input bytes after that
// point are ignored. Each error path calls inflateEnd before throwing, as zlib's state is not
// freed by itself.
std::vector<uint8_t> Deflate::Inflate(std::span<const uint8_t> data, size_t maxOutput) {
    z_stream zs{};
    if (inflateInit2(&zs, -15) != Z_OK) throw CorruptDataError("inflate: cannot start");
    std::vector<uint8_t> out;
    uint8_t buffer[65536];
    size_t consumed = 0;
    int rc = Z_OK;
    for (;;) {
        // Refills only once zlib has used up the previous chunk; replacing next_in earlier would
        // lose unread bytes.
        if (zs.avail_in == 0 && consumed < data.size()) {
            size_t chunk = std::min<size_t>(data.size() - consumed, UINT_MAX);
            zs.next_in = const_cast<Bytef*>(data.data() + consumed);
            zs.avail_in = uInt(chunk);
            consumed += chunk;
        }
        zs.next_out = buffer;
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        size_t produced = sizeof buffer - zs.avail_out;
        // Checked before appending, so out never grows past maxOutput. Output of exactly maxOutput
        // bytes is accepted.
        if (out.size() + produced > maxOutput) {
            inflateEnd(&zs);
            throw CorruptDataError("inflate: output exceeds " + std::to_string(maxOutput) +
                                   " bytes");
        }
        out.insert(out.end(), buffer, buffer + produced);
        if (rc == Z_STREAM_END) break;
        if (rc == Z_OK) continue;
        // No progress with all input handed over means the stream stops before its end marker.
        // Empty input ends here too.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && consumed == data.size()) {
            inflateEnd(&zs);
            throw CorruptDataError("inflate: the compressed data is truncated");
        }
        // The message is copied before inflateEnd and may be null, hence the fallback text.
        std::string message = zs.msg ? zs.msg : "invalid data";
        inflateEnd(&zs);
        throw CorruptDataError("inflate: corrupt data (" + message + ")");
    }
    inflateEnd(&zs);
    return out;
}

}  // namespace engine
