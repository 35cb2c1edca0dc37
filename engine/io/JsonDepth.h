// Nesting limit for JSON from outside, checked by a flat scan before any parser builds a tree.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Deeper documents are corrupt data: copying or destroying such a tree recurses once per level.
inline constexpr int kMaxJsonDepth = 128;

// True when `text` opens more than `maxDepth` arrays or objects inside one another. Brackets
// inside strings (with their escapes) do not count; the text need not be valid JSON.
inline bool JsonNestsDeeperThan(std::string_view text, int maxDepth = kMaxJsonDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace engine
