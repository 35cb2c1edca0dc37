// MD5 and SHA-256 over OpenSSL's EVP digests.
#include "engine/io/Hash.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Computes a digest in one pass with a fresh OpenSSL context, which its owner frees on failure
// too. The public methods choose the algorithm and matching array size, and the text forms view
// characters as bytes before the result goes through ToHex.
template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, std::span<const uint8_t> data) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::array<uint8_t, N> out{};
    unsigned int len = 0;
    // The checks run left to right, so a failed allocation stops before the context is used.
    // Comparing len with N catches an algorithm whose output does not fit the template argument.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1 || len != N)
        throw std::runtime_error("digest failed");
    return out;
}

// The span borrows the characters, so the text must outlive it.
std::span<const uint8_t> Bytes(std::string_view text) {
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

std::array<uint8_t, 16> Hash::Md5(std::span<const uint8_t> data) {
    return Digest<16>(EVP_md5(), data);
}
std::array<uint8_t, 32> Hash::Sha256(std::span<const uint8_t> data) {
    return Digest<32>(EVP_sha256(), data);
}
std::string Hash::Md5Hex(std::string_view text) {
    return ToHex(Md5(Bytes(text)));
}
std::string Hash::Sha256Hex(std::string_view text) {
    return ToHex(Sha256(Bytes(text)));
}
std::string Hash::Md5Hex(std::span<const uint8_t> data) {
    return ToHex(Md5(data));
}
std::string Hash::Sha256Hex(std::span<const uint8_t> data) {
    return ToHex(Sha256(data));
}

std::string Hash::ToHex(std::span<const uint8_t> bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half comes first: 0x3A gives "3a".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace engine
