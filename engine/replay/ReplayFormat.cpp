// The replay file format: encoding, and decoding that checks every count and length.
#include "engine/replay/internal/ReplayFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/io/Deflate.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

namespace engine::replayformat {
namespace {

// Turns recordings into bytes and back. Encode writes a header, the scene records and the stored
// chunks, and Decode reads them in the same order, leaving chunk contents packed. DecodeChunk
// unpacks one chunk and parses its frames through ReadFrame, and Validate does so for a whole file
// in order. Malformed input ends in a CorruptDataError, so a file that passes both Decode and
// Validate can be played without further checks. A change to the byte order on one side must be
// made on the other.
constexpr char kMagic[4] = {'R', 'P', 'L', 'Y'};
// A frame with nothing in it: an 8-byte time and three 4-byte counts.
constexpr size_t kMinFrameBytes = 8 + 4 + 4 + 4;

// Reads fields in the order RecordFrame writes them: time, despawned ids, spawns, object states.
// `previousTime` is carried from call to call and ends as this frame's time.
Frame ReadFrame(ReplayReader& r, double& previousTime) {
    Frame f;
    f.time = r.ReadDouble();
    // The max with 0 keeps negative times out even when the caller passes -1 for an unknown
    // previous time. Equal times are accepted.
    if (!std::isfinite(f.time) || f.time < std::max(previousTime, 0.0))
        throw CorruptDataError("replay file: frame times run backwards or are not finite");
    // A negative `previousTime` means the preceding frame is unknown, so the gap cannot be judged.
    if (previousTime >= 0 && f.time - previousTime > kMaxFrameGap)
        throw CorruptDataError("replay file: a gap between frames is too long");
    previousTime = f.time;
    uint32_t despawns = r.ReadCount(4);
    f.despawns.reserve(despawns);
    for (uint32_t i = 0; i < despawns; ++i) f.despawns.push_back(r.ReadUInt());
    uint32_t spawns = r.ReadCount(8);
    f.spawns.reserve(spawns);
    for (uint32_t i = 0; i < spawns; ++i) {
        Spawn s;
        s.id = r.ReadUInt();
        s.prefabId = r.ReadString();
        f.spawns.push_back(std::move(s));
    }
    // An object takes at least 8 bytes, its id and its part count.
    uint32_t objects = r.ReadCount(8);
    f.objects.reserve(objects);
    for (uint32_t i = 0; i < objects; ++i) {
        ObjectState o;
        o.id = r.ReadUInt();
        // Strictly ascending ids also rule out duplicates; Interpolate walks two such lists side
        // by side and depends on the order.
        if (!f.objects.empty() && o.id <= f.objects.back().id)
            throw CorruptDataError("replay file: object states out of order");
        uint32_t parts = r.ReadCount(4);
        o.parts.reserve(parts);
        for (uint32_t p = 0; p < parts; ++p) {
            uint32_t length = r.ReadUInt();
            Part part;
            // The marker stands in the length field, so a behaviour that was missing stays
            // distinct from one that wrote zero bytes.
            if (length != kAbsent) {
                part.present = true;
                part.bytes = r.ReadBytes(length);
            }
            o.parts.push_back(part);
        }
        f.objects.push_back(std::move(o));
    }
    return f;
}

}  // namespace

std::vector<uint8_t> Pack(std::span<const uint8_t> raw, ReplayCompression compression) {
    if (compression == ReplayCompression::None) return {raw.begin(), raw.end()};
    return Deflate::Compress(raw);
}

std::vector<uint8_t> Encode(const Header& header, const std::vector<StoredChunk>& chunks) {
    ReplayWriter w;
    w.WriteBytes({reinterpret_cast<const uint8_t*>(kMagic), 4});
    w.WriteUInt(kVersion);
    // Only None is kept apart; any other setting is stored as 1 and read back as Optimal.
    w.WriteByte(header.compression == ReplayCompression::None ? 0 : 1);
    w.WriteFloat(header.recordRate);
    w.WriteUInt(header.chunkFrames);
    w.WriteUInt(header.frameCount);
    w.WriteUInt(uint32_t(chunks.size()));
    w.WriteUInt(uint32_t(header.sceneObjects.size()));
    for (const SceneRecord& s : header.sceneObjects) {
        w.WriteUInt(s.id);
        w.WriteString(s.name);
    }
    // `firstFrame` is not stored, since Decode rebuilds it by summing the frame counts.
    for (const StoredChunk& c : chunks) {
        w.WriteUInt(c.frameCount);
        w.WriteUInt(uint32_t(c.stored.size()));
        w.WriteBytes(c.stored);
    }
    return w.Data();
}

File Decode(std::span<const uint8_t> bytes) {
    ReplayReader r(bytes);
    auto magic = r.ReadBytes(4);
    if (std::memcmp(magic.data(), kMagic, 4) != 0)
        throw CorruptDataError("replay file: not a replay");
    if (uint32_t version = r.ReadUInt(); version != kVersion)
        throw CorruptDataError("replay file: unsupported version " + std::to_string(version));
    File file;
    Header& h = file.header;
    uint8_t compression = r.ReadByte();
    if (compression > 1) throw CorruptDataError("replay file: unknown compression");
    h.compression = compression == 0 ? ReplayCompression::None : ReplayCompression::Optimal;
    h.recordRate = r.ReadFloat();
    // Zero is valid and means that no fixed rate was set.
    if (!std::isfinite(h.recordRate) || h.recordRate < 0)
        throw CorruptDataError("replay file: bad record rate");
    h.chunkFrames = r.ReadUInt();
    h.frameCount = r.ReadUInt();
    uint32_t chunkCount = r.ReadUInt();
    uint32_t sceneCount = r.ReadCount(8);
    h.sceneObjects.reserve(sceneCount);
    for (uint32_t i = 0; i < sceneCount; ++i) {
        SceneRecord s;
        s.id = r.ReadUInt();
        s.name = r.ReadString();
        h.sceneObjects.push_back(std::move(s));
    }
    // Each chunk needs at least 8 bytes for its two counts, so 100 remaining bytes allow 12 chunks
    // at most. Checking first keeps a false count from driving the reserve below.
    if (chunkCount > r.Remaining() / 8)
        throw CorruptDataError("replay file: more chunks than the file holds");
    // Summed in 64 bits so it cannot wrap: two chunks claiming 3,000,000,000 frames give
    // 6,000,000,000 and fail the header check.
    uint64_t frames = 0;
    file.chunks.reserve(chunkCount);
    for (uint32_t i = 0; i < chunkCount; ++i) {
        StoredChunk c;
        c.firstFrame = uint32_t(frames);
        c.frameCount = r.ReadUInt();
        // Validate takes the last frame of every chunk, and the search in FrameAt needs each
        // `firstFrame` to be larger than the one before.
        if (c.frameCount == 0) throw CorruptDataError("replay file: an empty chunk");
        frames += c.frameCount;
        if (frames > h.frameCount)
            throw CorruptDataError("replay file: chunks hold more frames than the header says");
        uint32_t length = r.ReadUInt();
        auto stored = r.ReadBytes(length);
        c.stored.assign(stored.begin(), stored.end());
        file.chunks.push_back(std::move(c));
    }
    // With the sums equal, every index below the header's frame count falls inside some chunk.
    if (frames != h.frameCount)
        throw CorruptDataError("replay file: chunks hold fewer frames than the header says");
    if (!r.AtEnd()) throw CorruptDataError("replay file: bytes after the last chunk");
    return file;
}

// `previousTime` is the time of the frame before this chunk, or negative to leave out the gap
// check on its first frame.
std::shared_ptr<DecodedChunk> DecodeChunk(const StoredChunk& chunk, ReplayCompression compression,
                                          double previousTime) {
    auto decoded = std::make_shared<DecodedChunk>();
    if (compression == ReplayCompression::None) {
        if (chunk.stored.size() > kMaxChunkBytes)
            throw CorruptDataError("replay file: a chunk is too large");
        decoded->raw = chunk.stored;
    } else {
        decoded->raw = Deflate::Inflate(chunk.stored, kMaxChunkBytes);
    }
    // Parses the buffer held by the result itself, so the parts and the bytes they came from share
    // one lifetime.
    ReplayReader r(decoded->raw);
    // Checked before the reserve: 1000 raw bytes can hold 50 frames at most.
    if (chunk.frameCount > r.Remaining() / kMinFrameBytes)
        throw CorruptDataError("replay file: a chunk holds fewer frames than it says");
    decoded->frames.reserve(chunk.frameCount);
    for (uint32_t i = 0; i < chunk.frameCount; ++i)
        decoded->frames.push_back(ReadFrame(r, previousTime));
    if (!r.AtEnd()) throw CorruptDataError("replay file: bytes after a chunk's last frame");
    return decoded;
}

// Decodes chunks one at a time and hands each one's last time to the next, so order and gaps are
// checked across chunk borders too. Starting from 0 also limits how late the first frame may be.
void Validate(const File& file) {
    double time = 0;
    for (const StoredChunk& c : file.chunks) {
        auto decoded = DecodeChunk(c, file.header.compression, time);
        time = decoded->frames.back().time;
    }
}

}  // namespace engine::replayformat
