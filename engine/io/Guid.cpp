// GUIDs over RAND_bytes.
#include "engine/io/Guid.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "engine/io/Hash.h"

namespace engine {

// Makes, prints and reads 16-byte identifiers. New ones are random bytes with the version and
// variant bits forced; printing goes through Hash::ToHex, and parsing strips the hyphens and
// decodes digit pairs, so bytes and text share one order.
Guid Guid::NewGuid() {
    Guid g;
    if (RAND_bytes(g.bytes.data(), int(g.bytes.size())) != 1)
        throw std::runtime_error("secure random source failed");
    // The high half of byte 6 becomes 4 and the top two bits of byte 8 become 10: 0xA7 turns into
    // 0x47, and 0xFF into 0xBF.
    g.bytes[6] = uint8_t((g.bytes[6] & 0x0F) | 0x40);
    g.bytes[8] = uint8_t((g.bytes[8] & 0x3F) | 0x80);
    return g;
}

std::string Guid::ToString(char format) const {
    std::string hex = Hash::ToHex(bytes);
    if (format == 'N' || format == 'n') return hex;
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    std::string hex;
    if (text.size() == 36) {
        for (size_t i = 0; i < 36; ++i) {
            bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            // One comparison rejects both a missing hyphen and a misplaced one.
            if (dash != (text[i] == '-')) return std::nullopt;
            if (!dash) hex += text[i];
        }
    } else if (text.size() == 32) {
        hex = text;
    } else {
        return std::nullopt;
    }
    Guid g;
    for (size_t i = 0; i < 16; ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return std::nullopt;
            // "7f" gives 7, then 7 * 16 + 15 = 127.
            v = v * 16 + d;
        }
        g.bytes[i] = uint8_t(v);
    }
    return g;
}

}  // namespace engine
