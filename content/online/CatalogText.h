// CatalogText: how the catalogue measures the texts players give an upload.
#pragma once

#include <cstddef>
#include <string_view>

struct CatalogText {
    // UTF-16 code units of UTF-8 text, as the catalogue counts its limits: one per character,
    // two past U+FFFF (four-byte sequences).
    static size_t Utf16Length(std::string_view text);
    // Empty, or nothing but spaces, tabs and line breaks.
    static bool IsBlank(std::string_view text);
};
