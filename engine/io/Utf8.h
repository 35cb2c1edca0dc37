// UTF-8 checks and repair.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool IsValid(std::string_view text);
    // Each ill-formed sequence replaced by U+FFFD, as a UTF-8 decoder reading the bytes would.
    static std::string Sanitize(std::string_view text);
    // Number of code points, counting each ill-formed byte as one.
    static size_t Length(std::string_view text);
};

}  // namespace engine
