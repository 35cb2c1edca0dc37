// ReplayWriter: the little-endian encoding of the replay's typed values.
#include "engine/replay/ReplayWriter.h"

#include <bit>

namespace engine {

// Appends values to one growing byte vector, with the numeric types wider than a byte broken down
// into WriteUInt calls. The low byte goes first, so 0x01020304 is stored as 04 03 02 01.
void ReplayWriter::WriteUInt(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(value >> shift));
}

void ReplayWriter::WriteFloat(float value) {
    WriteUInt(std::bit_cast<uint32_t>(value));
}

void ReplayWriter::WriteDouble(double value) {
    uint64_t bits = std::bit_cast<uint64_t>(value);
    WriteUInt(uint32_t(bits));
    WriteUInt(uint32_t(bits >> 32));
}

void ReplayWriter::WriteVector3(Vector3 value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
}

void ReplayWriter::WriteQuaternion(Quaternion value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
    WriteFloat(value.w);
}

void ReplayWriter::WriteString(std::string_view value) {
    // The prefix counts bytes, not characters: "abc" takes 4 + 3 = 7 bytes.
    WriteUInt(uint32_t(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
}

// No length is stored, so the reading side must know the count to pass to ReadBytes.
void ReplayWriter::WriteBytes(std::span<const uint8_t> data) {
    bytes.insert(bytes.end(), data.begin(), data.end());
}

}  // namespace engine
