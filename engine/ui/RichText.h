// Rich-text markup: <b>, <i>, <color=#RRGGBB(AA)>, <size=N> and inline <sprite=N> /
// <sprite name="x">, parsed into styled runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::ui {

struct TextRun {
    std::string text;  // UTF-8; empty for a sprite
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // else the Text's colour
    Color color;
    float size = 0.0f;  // 0: the Text's font size
    // Inline sprite: index >= 0, or a name.
    int spriteIndex = -1;
    std::string spriteName;
    bool IsSprite() const { return spriteIndex >= 0 || !spriteName.empty(); }
    bool operator==(const TextRun&) const = default;
};

class RichTextParser {
public:
    // With `richText` off the whole text is one literal run. A tag that is not understood, or
    // a closing tag with nothing open, is shown literally. Adjacent runs of the same style merge.
    static std::vector<TextRun> Parse(std::string_view text, bool richText);
    // The text as shown: tags removed (sprites dropped).
    static std::string StripTags(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, ...).
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine::ui
