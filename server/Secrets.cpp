// OpenSSL-backed random ids and digests.
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace server {
namespace {

// Writes the high half of each byte first, so 0xA5 becomes "a5" and the result is twice as long as
// the input.
std::string Hex(const unsigned char* data, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

}  // namespace

// The count is in bytes, not characters: 16 gives 32 hex digits. A generator failure throws, so no
// caller receives a predictable value.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), int(bytes)) != 1) throw std::runtime_error("no secure random");
    return Hex(buf.data(), bytes);
}

std::string RandomGuid() {
    unsigned char b[16];
    if (RAND_bytes(b, 16) != 1) throw std::runtime_error("no secure random");
    // Forces the version digit to 4, and the next line sets the top two bits of byte 8 to 10, so
    // that digit is 8, 9, a or b. The other 122 bits stay random.
    b[6] = (b[6] & 0x0f) | 0x40;
    b[8] = (b[8] & 0x3f) | 0x80;
    std::string h = Hex(b, 16);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) +
           "-" + h.substr(20);
}

// The digest is 32 bytes, so the result has 64 characters, whatever the text's length.
std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("digest failed");
    return Hex(digest, length);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Unequal lengths return early, so the timing hides the content but not the length.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
