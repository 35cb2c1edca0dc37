// The four parameter kinds: blob bytes, clamping and default conversions.
#include "game/tasks/CustomParameter.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector2Int;

// Turns the four parameter kinds into bytes and back: each Write passes its numbers to the blob
// writer, and each Read takes them from the blob reader in the same order. Nothing in the blob
// marks a kind or a boundary, so the two orders have to match. Every number takes four bytes,
// lowest byte first, built by shifts so the host's byte order has no effect: 258 becomes 2, 1, 0,
// 0. Read keeps the old value for unusable input, while ClampToRange replaces a non-finite one
// with the minimum.
void ParameterBlobWriter::WriteInt32(int32_t value) {
    uint32_t u = uint32_t(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(u >> (8 * i)));
}

// Stores the exact bit pattern, so NaN and infinities are written too; the float kinds filter them
// when reading.
void ParameterBlobWriter::WriteFloat(float value) {
    WriteInt32(std::bit_cast<int32_t>(value));
}

// Failure is sticky: after one shortfall even a request that would fit is refused. Only the check
// happens here; the position does not move.
bool ParameterBlobReader::Require(size_t count) {
    if (!failed && Remaining() >= count) return true;
    failed = true;
    return false;
}

// On failure `value` is left untouched and no bytes are consumed.
bool ParameterBlobReader::ReadInt32(int32_t& value) {
    if (!Require(4)) return false;
    uint32_t u = 0;
    // The byte is widened to unsigned before shifting, so a top byte of 128 or more does not
    // overflow a signed int.
    for (int i = 0; i < 4; ++i) u |= uint32_t(bytes[position + size_t(i)]) << (8 * i);
    position += 4;
    value = int32_t(u);
    return true;
}

bool ParameterBlobReader::ReadFloat(float& value) {
    int32_t raw;
    if (!ReadInt32(raw)) return false;
    value = std::bit_cast<float>(raw);
    return true;
}

namespace {

// NaN and infinities take the range's minimum; the range's ends are trusted to be finite.
float ClampFinite(float v, float lo, float hi) {
    // Tested before clamping because NaN compares false with every bound. Positive infinity also
    // takes the low end: in a range of 0 to 10 it gives 0, not 10.
    if (!std::isfinite(v)) return lo;
    return Mathf::Clamp(v, lo, hi);
}

}  // namespace

// ---- float ----

CustomFloatParameter::CustomFloatParameter(std::string descriptionKey, float value, float roundBase,
                                           Vector2 range, Conversion legacyConversion)
    : CustomParameter(std::move(descriptionKey)),
      value(value),
      roundBase(roundBase),
      range(range),
      legacyConversion(legacyConversion ? std::move(legacyConversion)
                                        : Conversion(&CustomFloatParameter::DoNotConvert)) {}

void CustomFloatParameter::Write(ParameterBlobWriter& writer) const {
    writer.WriteFloat(value);
}

void CustomFloatParameter::Read(ParameterBlobReader& reader) {
    float v;
    // A non-finite number has already used up its four bytes here, so the next parameter still
    // starts at the right place.
    if (!reader.ReadFloat(v) || !std::isfinite(v)) return;
    value = Mathf::Clamp(v, range.x, range.y);
}

void CustomFloatParameter::ClampToRange() {
    value = ClampFinite(value, range.x, range.y);
}

// ---- int ----

int32_t CustomIntParameter::DoNotConvert(float value) {
    // Also the fallback the constructor installs when it is given an empty conversion.
    return Mathf::RoundToInt(value);
}

CustomIntParameter::CustomIntParameter(std::string descriptionKey, int32_t value, Vector2Int range,
                                       Conversion legacyConversion)
    : CustomParameter(std::move(descriptionKey)),
      value(value),
      range(range),
      legacyConversion(legacyConversion ? std::move(legacyConversion)
                                        : Conversion(&CustomIntParameter::DoNotConvert)) {}

void CustomIntParameter::Write(ParameterBlobWriter& writer) const {
    writer.WriteInt32(value);
}

void CustomIntParameter::Read(ParameterBlobReader& reader) {
    int32_t v;
    // Every 32-bit pattern is a valid integer, so running short of bytes is the only reason to
    // refuse.
    if (!reader.ReadInt32(v)) return;
    value = Mathf::Clamp(v, range.x, range.y);
}

void CustomIntParameter::ClampToRange() {
    value = Mathf::Clamp(value, range.x, range.y);
}

// ---- float range ----

CustomRangeParameter::CustomRangeParameter(std::string descriptionKey, Vector2 value,
                                           float roundBase, Vector2 range,
                                           Conversion legacyConversion)
    : CustomParameter(std::move(descriptionKey)),
      value(value),
      roundBase(roundBase),
      range(range),
      legacyConversion(legacyConversion ? std::move(legacyConversion)
                                        : Conversion(&CustomRangeParameter::DoNotConvert)) {}

void CustomRangeParameter::Write(ParameterBlobWriter& writer) const {
    writer.WriteFloat(value.x);
    writer.WriteFloat(value.y);
}

void CustomRangeParameter::Read(ParameterBlobReader& reader) {
    // Both numbers are read before either is assigned.
    if (!reader.Require(8)) return;
    float x, y;
    // These two results can be ignored: Require(8) has already shown that both reads will succeed,
    // so x and y are set.
    reader.ReadFloat(x);
    reader.ReadFloat(y);
    // A non-finite end keeps that end's previous value.
    if (std::isfinite(x)) value.x = Mathf::Clamp(x, range.x, range.y);
    if (std::isfinite(y)) value.y = Mathf::Clamp(y, range.x, range.y);
}

void CustomRangeParameter::ClampToRange() {
    value.x = ClampFinite(value.x, range.x, range.y);
    value.y = ClampFinite(value.y, range.x, range.y);
}

// ---- int range ----

Vector2Int CustomIntRangeParameter::DoNotConvert(Vector2 value) {
    return {Mathf::RoundToInt(value.x), Mathf::RoundToInt(value.y)};
}

CustomIntRangeParameter::CustomIntRangeParameter(std::string descriptionKey, Vector2Int value,
                                                 Vector2Int range, Conversion legacyConversion)
    : CustomParameter(std::move(descriptionKey)),
      value(value),
      range(range),
      legacyConversion(legacyConversion ? std::move(legacyConversion)
                                        : Conversion(&CustomIntRangeParameter::DoNotConvert)) {}

void CustomIntRangeParameter::Write(ParameterBlobWriter& writer) const {
    writer.WriteInt32(value.x);
    writer.WriteInt32(value.y);
}

void CustomIntRangeParameter::Read(ParameterBlobReader& reader) {
    // With only four to seven bytes left, this fails the reader before the first number is taken,
    // so the pair is never half updated.
    if (!reader.Require(8)) return;
    int32_t x, y;
    reader.ReadInt32(x);
    reader.ReadInt32(y);
    value = {Mathf::Clamp(x, range.x, range.y), Mathf::Clamp(y, range.x, range.y)};
}

void CustomIntRangeParameter::ClampToRange() {
    // Both ends are limited separately against the same bounds: (-2, 15) in a range of 1 to 10
    // becomes (1, 10).
    value = {Mathf::Clamp(value.x, range.x, range.y), Mathf::Clamp(value.y, range.x, range.y)};
}
