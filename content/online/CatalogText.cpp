/*
 * Measures UTF-8 text byte by byte without decoding it: its length in UTF-16 units, and whether it
 * holds anything but ASCII whitespace.
 */
#include "content/online/CatalogText.h"

// An "a", an "é" and an emoji of four bytes take seven bytes and give 1 + 1 + 2 = 4.
size_t CatalogText::Utf16Length(std::string_view text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
    }
    return units;
}

bool CatalogText::IsBlank(std::string_view text) {
    for (unsigned char c : text)
        if (c != ' ' && (c < '\t' || c > '\r')) return false;
    return true;
}
