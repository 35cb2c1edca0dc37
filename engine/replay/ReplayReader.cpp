// ReplayReader: decoding of the replay's typed values, every read checked against the bytes left.
#include "engine/replay/ReplayReader.h"

#include <bit>

namespace engine {

// Turns little-endian bytes back into typed values. The reads all end in Take, which compares the
// request with the bytes left, hands out a pointer and moves the shared position past them; a
// refused request throws and leaves the position where it was. The data carries no type marks, so
// calls must follow the order in which the values were written.
const uint8_t* ReplayReader::Take(size_t count) {
    // Comparing with what is left, instead of adding count to position, cannot wrap around for a
    // huge count.
    if (count > Remaining())
        throw CorruptDataError("replay data: truncated (" + std::to_string(count) +
                               " bytes needed, " + std::to_string(Remaining()) + " left)");
    const uint8_t* p = data.data() + position;
    position += count;
    return p;
}

bool ReplayReader::ReadBool() {
    uint8_t b = ReadByte();
    if (b > 1) throw CorruptDataError("replay data: a flag is neither 0 nor 1");
    return b == 1;
}

uint8_t ReplayReader::ReadByte() {
    return *Take(1);
}

uint32_t ReplayReader::ReadUInt() {
    const uint8_t* p = Take(4);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

float ReplayReader::ReadFloat() {
    return std::bit_cast<float>(ReadUInt());
}

double ReplayReader::ReadDouble() {
    // Low half first, as WriteDouble stores it; separate statements fix the order of the two
    // reads.
    uint64_t low = ReadUInt();
    uint64_t high = ReadUInt();
    return std::bit_cast<double>(low | high << 32);
}

Vector3 ReplayReader::ReadVector3() {
    float x = ReadFloat();
    float y = ReadFloat();
    float z = ReadFloat();
    return {x, y, z};
}

Quaternion ReplayReader::ReadQuaternion() {
    float x = ReadFloat();
    float y = ReadFloat();
    float z = ReadFloat();
    float w = ReadFloat();
    return {x, y, z, w};
}

std::string ReplayReader::ReadString() {
    uint32_t length = ReadUInt();
    const uint8_t* p = Take(length);
    return std::string(reinterpret_cast<const char*>(p), length);
}

std::span<const uint8_t> ReplayReader::ReadBytes(size_t count) {
    const uint8_t* p = Take(count);
    return {p, count};
}

uint32_t ReplayReader::ReadCount(size_t minItemBytes) {
    uint32_t count = ReadUInt();
    size_t itemBytes = minItemBytes < 1 ? 1 : minItemBytes;
    // Dividing avoids the overflow that count times item size could hit. With 40 bytes left and
    // items of 8, a count of 5 passes and 6 throws.
    if (count > Remaining() / itemBytes)
        throw CorruptDataError("replay data: a count of " + std::to_string(count) +
                               " does not fit in the " + std::to_string(Remaining()) +
                               " bytes left");
    return count;
}

}  // namespace engine
