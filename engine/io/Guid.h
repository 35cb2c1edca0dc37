// Random (version 4) GUIDs from a secure source.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Guid {
    std::array<uint8_t, 16> bytes{};  // in the order the text form shows them

    // Drawn from OpenSSL's secure generator; version 4, RFC 4122 variant.
    static Guid NewGuid();
    // 'D': "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"; 'N': 32 digits without hyphens.
    // Lower-case hex in both.
    std::string ToString(char format = 'D') const;
    // Accepts either form, any letter case.
    static std::optional<Guid> Parse(std::string_view text);

    bool operator==(const Guid&) const = default;
};

}  // namespace engine
