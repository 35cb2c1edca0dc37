// ReplayWriter: appends typed values to one recorded state, little-endian, for the replay hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class ReplayWriter {
public:
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(uint8_t value) { bytes.push_back(value); }
    void WriteInt(int32_t value) { WriteUInt(uint32_t(value)); }
    void WriteUInt(uint32_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteVector3(Vector3 value);
    void WriteQuaternion(Quaternion value);
    // A 32-bit byte length, then the bytes as given (UTF-8 by convention).
    void WriteString(std::string_view value);
    void WriteBytes(std::span<const uint8_t> data);

    const std::vector<uint8_t>& Data() const { return bytes; }
    size_t Size() const { return bytes.size(); }
    void Clear() { bytes.clear(); }

    // The recorded frame being written: its index from 0 and its time in scaled seconds since
    // the recording began.
    int FrameIndex() const { return frameIndex; }
    double FrameTime() const { return frameTime; }
    void SetFrame(int index, double time) {
        frameIndex = index;
        frameTime = time;
    }

private:
    std::vector<uint8_t> bytes;
    int frameIndex = 0;
    double frameTime = 0;
};

}  // namespace engine
