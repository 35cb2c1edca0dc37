// The replay file format: header, chunk table and the frames inside a chunk.
//
// All integers little-endian. File:
//   "RPLY"  u32 version (1)  u8 compression (0 stored, 1 raw DEFLATE)
//   f32 record rate (recorded frames per second; 0: every engine frame)
//   u32 chunk frames (the target's setting)  u32 frame count  u32 chunk count
//   u32 scene object count, each: u32 id, string name   (objects matched at playback)
//   chunk count x { u32 frames in the chunk (>= 1), u32 stored length, stored bytes }
//   nothing after the last chunk.
// A chunk, once inflated, holds its frames one after another:
//   f64 time (scaled seconds since the recording began; finite, never decreasing, and at
//            most kMaxFrameGap after the frame before)
//   u32 n, n x u32 id                                     objects gone since the last frame
//   u32 n, n x { u32 id, string prefab id }               objects spawned since the last frame
//   u32 n, n x { u32 id, u32 parts, parts x { u32 length or kAbsent, bytes } }
//                                                         states, ids strictly increasing
// Strings are a u32 byte length and the bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/replay/ReplayTarget.h"

namespace engine::replayformat {

constexpr uint32_t kVersion = 1;
// The part's behaviour was gone or its hook failed: nothing to play back.
constexpr uint32_t kAbsent = 0xFFFFFFFFu;
// Inflating a chunk past this is corrupt data; chunks are closed early well below it.
constexpr size_t kMaxChunkBytes = size_t(16) << 20;
constexpr size_t kCloseChunkBytes = size_t(4) << 20;
// A recorded frame follows the one before within one engine frame's scaled time, which the
// engine bounds (MaximumDeltaTime x time scale); a longer gap is corrupt, so a damaged time
// cannot hold a playback for hours.
constexpr double kMaxFrameGap = 60.0;

struct SceneRecord {
    uint32_t id = 0;
    std::string name;
};

struct Header {
    ReplayCompression compression = ReplayCompression::Optimal;
    float recordRate = 0;
    uint32_t chunkFrames = 1;
    uint32_t frameCount = 0;
    std::vector<SceneRecord> sceneObjects;
};

struct StoredChunk {
    uint32_t firstFrame = 0;
    uint32_t frameCount = 0;
    std::vector<uint8_t> stored;
};

struct Part {
    bool present = false;
    std::span<const uint8_t> bytes;
};

struct ObjectState {
    uint32_t id = 0;
    std::vector<Part> parts;
};

struct Spawn {
    uint32_t id = 0;
    std::string prefabId;
};

struct Frame {
    double time = 0;
    std::vector<uint32_t> despawns;
    std::vector<Spawn> spawns;
    std::vector<ObjectState> objects;  // id order
};

// Frames whose parts point into `raw`.
struct DecodedChunk {
    std::vector<uint8_t> raw;
    std::vector<Frame> frames;
};

struct File {
    Header header;
    std::vector<StoredChunk> chunks;
};

std::vector<uint8_t> Encode(const Header& header, const std::vector<StoredChunk>& chunks);
// The header and the chunk table; throws CorruptDataError.
File Decode(std::span<const uint8_t> bytes);
// Throws CorruptDataError, also when a frame's time runs backwards from `previousTime` or
// jumps too far past it; a negative `previousTime` checks the first frame's gap from 0 only
// as far as its sign goes.
std::shared_ptr<DecodedChunk> DecodeChunk(const StoredChunk& chunk, ReplayCompression compression,
                                          double previousTime);
// Every chunk decoded once: a file that passes plays back without a decoding error.
void Validate(const File& file);

std::vector<uint8_t> Pack(std::span<const uint8_t> raw, ReplayCompression compression);

}  // namespace engine::replayformat
