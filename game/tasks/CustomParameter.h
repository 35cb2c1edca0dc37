// The four kinds of adjustable task parameter and the little-endian blob they read and write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

// Appends little-endian IEEE-754 floats and two's-complement int32s.
class ParameterBlobWriter {
public:
    void WriteFloat(float value);
    void WriteInt32(int32_t value);
    const std::vector<uint8_t>& Bytes() const { return bytes; }
    std::vector<uint8_t> Take() { return std::move(bytes); }

private:
    std::vector<uint8_t> bytes;
};

// Reads what ParameterBlobWriter writes. Once a read runs past the end the reader has failed
// and every later read fails too, as a stream that has ended does.
class ParameterBlobReader {
public:
    explicit ParameterBlobReader(std::span<const uint8_t> bytes) : bytes(bytes) {}
    bool ReadFloat(float& value);
    bool ReadInt32(int32_t& value);
    // True when `count` more bytes are there; otherwise the reader fails.
    bool Require(size_t count);
    size_t Remaining() const { return bytes.size() - position; }
    bool Failed() const { return failed; }

private:
    std::span<const uint8_t> bytes;
    size_t position = 0;
    bool failed = false;
};

class CustomParameter {
public:
    explicit CustomParameter(std::string descriptionKey)
        : descriptionKey(std::move(descriptionKey)) {}
    virtual ~CustomParameter() = default;

    // Entry of the display name in "Custom_Description", and the name an old custom task
    // stored the value under.
    const std::string& DescriptionKey() const { return descriptionKey; }

    virtual void Write(ParameterBlobWriter& writer) const = 0;
    // Reads the kind's numbers; when they are incomplete Value keeps what it held. A value
    // read is clamped to Range, and a non-finite one is refused (Value unchanged), because
    // blobs arrive from share codes and downloads.
    virtual void Read(ParameterBlobReader& reader) = 0;
    // Brings Value inside Range (a non-finite component takes the range's minimum).
    virtual void ClampToRange() = 0;

private:
    std::string descriptionKey;
};

class CustomFloatParameter : public CustomParameter {
public:
    using Conversion = std::function<float(float)>;
    static float DoNotConvert(float value) { return value; }

    CustomFloatParameter(std::string descriptionKey, float value, float roundBase,
                         engine::Vector2 range, Conversion legacyConversion = nullptr);

    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    float RoundBase() const { return roundBase; }
    // x minimum, y maximum.
    engine::Vector2 Range() const { return range; }
    const Conversion& LegacyConversion() const { return legacyConversion; }

    void Write(ParameterBlobWriter& writer) const override;
    void Read(ParameterBlobReader& reader) override;
    void ClampToRange() override;

private:
    float value;
    float roundBase;
    engine::Vector2 range;
    Conversion legacyConversion;
};

class CustomIntParameter : public CustomParameter {
public:
    using Conversion = std::function<int32_t(float)>;
    // Nearest integer, halves to the even neighbour, saturating.
    static int32_t DoNotConvert(float value);

    CustomIntParameter(std::string descriptionKey, int32_t value, engine::Vector2Int range,
                       Conversion legacyConversion = nullptr);

    int32_t Value() const { return value; }
    void SetValue(int32_t v) { value = v; }
    engine::Vector2Int Range() const { return range; }
    const Conversion& LegacyConversion() const { return legacyConversion; }

    void Write(ParameterBlobWriter& writer) const override;
    void Read(ParameterBlobReader& reader) override;
    void ClampToRange() override;

private:
    int32_t value;
    engine::Vector2Int range;
    Conversion legacyConversion;
};

class CustomRangeParameter : public CustomParameter {
public:
    using Conversion = std::function<engine::Vector2(engine::Vector2)>;
    static engine::Vector2 DoNotConvert(engine::Vector2 value) { return value; }

    // `value` is (low, high); `range` is (minimum, maximum) of both ends.
    CustomRangeParameter(std::string descriptionKey, engine::Vector2 value, float roundBase,
                         engine::Vector2 range, Conversion legacyConversion = nullptr);

    engine::Vector2 Value() const { return value; }
    void SetValue(engine::Vector2 v) { value = v; }
    float RoundBase() const { return roundBase; }
    engine::Vector2 Range() const { return range; }
    const Conversion& LegacyConversion() const { return legacyConversion; }

    void Write(ParameterBlobWriter& writer) const override;
    void Read(ParameterBlobReader& reader) override;
    void ClampToRange() override;

private:
    engine::Vector2 value;
    float roundBase;
    engine::Vector2 range;
    Conversion legacyConversion;
};

class CustomIntRangeParameter : public CustomParameter {
public:
    using Conversion = std::function<engine::Vector2Int(engine::Vector2)>;
    static engine::Vector2Int DoNotConvert(engine::Vector2 value);

    CustomIntRangeParameter(std::string descriptionKey, engine::Vector2Int value,
                            engine::Vector2Int range, Conversion legacyConversion = nullptr);

    engine::Vector2Int Value() const { return value; }
    void SetValue(engine::Vector2Int v) { value = v; }
    engine::Vector2Int Range() const { return range; }
    const Conversion& LegacyConversion() const { return legacyConversion; }

    void Write(ParameterBlobWriter& writer) const override;
    void Read(ParameterBlobReader& reader) override;
    void ClampToRange() override;

private:
    engine::Vector2Int value;
    engine::Vector2Int range;
    Conversion legacyConversion;
};

// The legacy conversions the controllers name, beside each kind's DoNotConvert.
struct LegacyConversion {
    static float DivideBy10(float v) { return v / 10.0f; }
    static engine::Vector2 DivideBy10(engine::Vector2 v) { return {v.x / 10.0f, v.y / 10.0f}; }
    static float Half(float v) { return v * 0.5f; }
    static float DivideBy10By0857(float v) { return v / 10.0f / 0.857f; }
};
