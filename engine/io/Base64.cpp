// Base64 encoder and strict decoder.
#include "engine/io/Base64.h"

#include <array>

namespace engine {
namespace {

// A character's position is its six-bit value: 'A' is 0, '/' is 63. Encode indexes this string and
// kReverse is built from it, so both directions follow one order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet into a table indexed by byte value, with -1 for bytes outside it. Stopping
// at 64 leaves out the literal's terminating NUL, so a zero byte in the text is refused.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
    return table;
}
constexpr auto kReverse = MakeReverse();

// Empty optional and a reason on failure.
std::optional<std::vector<uint8_t>> DecodeImpl(std::string_view text, const char** reason) {
    if (text.size() % 4 != 0) {
        *reason = "length is not a multiple of 4";
        return std::nullopt;
    }
    // Counts '=' in the last two places only. "AA=A" gives 1 here, and the loop then refuses its
    // '=' at j = 2, since 2 < 4 - 1.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool lastQuad = i + 4 == text.size();
        uint32_t acc = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            int v;
            if (c == '=') {
                if (!lastQuad || j < 4 - padding) {
                    *reason = "misplaced padding";
                    return std::nullopt;
                }
                // Padding adds six zero bits so that acc still spans 24 bits; the pushes below
                // leave out the bytes it stands for.
                v = 0;
            } else {
                // Without the cast, bytes from 0x80 up would be negative indexes where char is
                // signed.
                v = kReverse[static_cast<unsigned char>(c)];
                if (v < 0) {
                    *reason = "invalid character";
                    return std::nullopt;
                }
            }
            acc = (acc << 6) | uint32_t(v);
        }
        // For "QQ==" acc is 0x410000 and padding is 2, so only 0x41 is written.
        out.push_back(uint8_t(acc >> 16));
        if (!lastQuad || padding < 2) out.push_back(uint8_t(acc >> 8));
        if (!lastQuad || padding < 1) out.push_back(uint8_t(acc));
    }
    return out;
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 3 because size() - 3 would wrap for inputs shorter than three bytes.
    for (; i + 3 <= data.size(); i += 3) {
        uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = data.size() - i;
    // A single byte 0x41 makes v 0x410000, whose top two sextets are both 16, giving "QQ==".
    if (rest == 1) {
        uint32_t v = uint32_t(data[i]) << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    const char* reason = "";
    auto out = DecodeImpl(text, &reason);
    if (!out) throw CorruptDataError(std::string("invalid Base64: ") + reason);
    // The optional is a local that still owns the vector; moving out of it avoids copying the
    // bytes.
    return std::move(*out);
}

std::optional<std::vector<uint8_t>> Base64::TryDecode(std::string_view text) {
    const char* reason = "";
    return DecodeImpl(text, &reason);
}

}  // namespace engine
