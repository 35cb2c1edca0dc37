// Non-template steps of CompressedSerializer: DEFLATE, Base64 and white-space removal.
#include "framework/storage/CompressedSerializer.h"

#include "engine/io/Base64.h"
#include "engine/io/Deflate.h"
#include "engine/io/Utf8.h"

// Turns JSON text into DEFLATE bytes and back, and carries those bytes as a header plus Base64
// text. The class templates chain these steps: writing goes through Compress and then
// EncodeBase64, reading through DecodeStringForm and then InflateToText, and the byte form skips
// the Base64 half. The reading steps turn a std::exception into a log entry and an empty optional,
// while the writing steps let it through.
std::vector<uint8_t> CompressedSerializer::Compress(std::string_view json) {
    return engine::Deflate::Compress(json);
}

std::optional<std::string> CompressedSerializer::InflateToText(std::span<const uint8_t> bytes) {
    try {
        std::vector<uint8_t> raw = engine::Deflate::Inflate(bytes);
        return engine::Utf8::Sanitize(
            std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return std::nullopt;
    }
}

std::string CompressedSerializer::EncodeBase64(std::span<const uint8_t> bytes) {
    return engine::Base64::Encode(bytes);
}

std::optional<std::vector<uint8_t>> CompressedSerializer::DecodeStringForm(
    std::string_view text, std::string_view uniqueHeader) {
    std::string compact = RemoveWhiteSpace(text);
    // Text shorter than the header compares unequal, so the substr below cannot start past the
    // end. The header is compared as given, so it must itself be free of white space.
    if (compact.compare(0, uniqueHeader.size(), uniqueHeader) != 0) return std::nullopt;
    try {
        return engine::Base64::Decode(std::string_view(compact).substr(uniqueHeader.size()));
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return std::nullopt;
    }
}

std::string CompressedSerializer::RemoveWhiteSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            ++i;
            continue;
        }
        // Multi-byte white space: U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
        // U+202F, U+205F, U+3000.
        auto at = [&](size_t k) -> unsigned char {
            // Past the end this gives 0, which matches none of the trailing bytes tested below, so
            // a sequence cut short is copied, not skipped.
            return k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
        };
        // Byte length of the white space found at i, or 0. U+2003 is E2 80 83: the third byte lies
        // in 80..8A, so skip becomes 3.
        size_t skip = 0;
        if (c == 0xC2 && (at(i + 1) == 0x85 || at(i + 1) == 0xA0)) {
            skip = 2;
        } else if (c == 0xE1 && at(i + 1) == 0x9A && at(i + 2) == 0x80) {
            skip = 3;
        } else if (c == 0xE2 && at(i + 1) == 0x80 &&
                   ((at(i + 2) >= 0x80 && at(i + 2) <= 0x8A) || at(i + 2) == 0xA8 ||
                    at(i + 2) == 0xA9 || at(i + 2) == 0xAF)) {
            skip = 3;
        } else if (c == 0xE2 && at(i + 1) == 0x81 && at(i + 2) == 0x9F) {
            skip = 3;
        } else if (c == 0xE3 && at(i + 1) == 0x80 && at(i + 2) == 0x80) {
            skip = 3;
        }
        if (skip) {
            i += skip;
        } else {
            out += text[i++];
        }
    }
    return out;
}
