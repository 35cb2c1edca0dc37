// Name and id form checks.
#include "engine/io/FileNames.h"

namespace engine {
namespace {

// Accepts or rejects names by their form alone, without looking at the file system. The id checks
// peel off a fixed prefix, then test the length and the alphabet of the rest, handing a character
// predicate to one shared loop. That loop returns true for empty text, so its callers bound the
// length themselves.
bool AllOf(std::string_view s, bool (*pred)(char)) {
    for (char c : s)
        if (!pred(c)) return false;
    return true;
}

bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsIdChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_';
}

bool HasPrefix(std::string_view s, std::string_view prefix) {
    // Text shorter than the prefix compares unequal, so the substr calls that follow a match stay
    // in range.
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    size_t chars = 0;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
        // UTF-8 continuation bytes look like 10xxxxxx and are not counted: the two bytes C3 A9 add
        // one character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    }
    return chars <= kMaxFileNameChars;
}

bool IsBackendId(std::string_view id) {
    return !id.empty() && id.size() <= 128 && AllOf(id, IsIdChar);
}

bool IsLocalTaskId(std::string_view id) {
    if (!HasPrefix(id, "loc_")) return false;
    auto rest = id.substr(4);
    return rest.size() == 64 && AllOf(rest, IsUpperHex);
}

bool IsOnlineTaskId(std::string_view id) {
    return HasPrefix(id, "ooc_") && IsBackendId(id.substr(4));
}

bool IsOnlinePlaylistId(std::string_view id) {
    return HasPrefix(id, "op_") && IsBackendId(id.substr(3));
}

bool IsLocalPlaylistId(std::string_view id) {
    if (!HasPrefix(id, "lp_")) return false;
    auto rest = id.substr(3);
    return rest.size() == 32 && AllOf(rest, IsLowerHex);
}

}  // namespace engine
