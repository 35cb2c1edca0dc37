// ReplayReader: reads back what a ReplayWriter wrote; running short or a bad value throws
// CorruptDataError, so no recorded length or count can overrun the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/io/IoError.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class ReplayReader {
public:
    ReplayReader() = default;
    explicit ReplayReader(std::span<const uint8_t> data) : data(data) {}

    // A byte other than 0 or 1 is corrupt.
    bool ReadBool();
    uint8_t ReadByte();
    int32_t ReadInt() { return int32_t(ReadUInt()); }
    uint32_t ReadUInt();
    float ReadFloat();
    double ReadDouble();
    Vector3 ReadVector3();
    Quaternion ReadQuaternion();
    // The length prefix is checked against the bytes left before anything is allocated.
    std::string ReadString();
    // A view into the reader's data, valid while that data lives.
    std::span<const uint8_t> ReadBytes(size_t count);
    // A 32-bit count of items that each take at least `minItemBytes` (at least 1): a count
    // that could not fit in the bytes left is corrupt.
    uint32_t ReadCount(size_t minItemBytes);

    size_t Remaining() const { return data.size() - position; }
    size_t Position() const { return position; }
    bool AtEnd() const { return position == data.size(); }

    // The recorded frame being read, as ReplayWriter::FrameIndex / FrameTime.
    int FrameIndex() const { return frameIndex; }
    double FrameTime() const { return frameTime; }
    void SetFrame(int index, double time) {
        frameIndex = index;
        frameTime = time;
    }

private:
    const uint8_t* Take(size_t count);

    std::span<const uint8_t> data;
    size_t position = 0;
    int frameIndex = 0;
    double frameTime = 0;
};

}  // namespace engine
