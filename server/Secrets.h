// Random tokens and ids from OpenSSL's secure generator, and the digests stored in their place.
#pragma once

#include <string>
#include <string_view>

namespace server {

// `bytes` random bytes as lower-case hex.
std::string RandomHex(size_t bytes);
// A version 4 GUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case.
std::string RandomGuid();
// SHA-256 of the text as lower-case hex: tokens and device ids are stored only as digests.
std::string Sha256Hex(std::string_view text);
// Equal lengths and bytes, in time independent of where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace server
