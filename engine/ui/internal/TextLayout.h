// TextLayout: styled runs broken into lines and placed in a rectangle.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine::ui::internal {

struct TextPiece {
    std::string text;  // UTF-8, no line breaks
    FontStyle style = FontStyle::Normal;
    float em = 14.0f;  // em size in canvas units
    bool hasColor = false;
    Color color;
    SpritePtr sprite;
    float x = 0.0f;  // from the line's left
    float width = 0.0f;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0.0f;   // without trailing spaces
    float height = 0.0f;  // line box
    float ascent = 0.0f;  // top of the line box to the baseline
    float top = 0.0f;     // distance below the text block's top
    float x = 0.0f;       // left, after alignment (local space of the rect)
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;     // widest line
    float height = 0.0f;    // all lines, before truncation
    int fontSize = 14;      // after best fit
    float blockTop = 0.0f;  // local y of the first line's top, after alignment
};

struct TextSettings {
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool wrap = true;
    float wrapWidth = 0.0f;
};

// Breaks runs into lines (no placement).
TextLayout BreakLines(const std::vector<TextRun>& runs, const TextSettings& settings,
                      const SpriteAsset* sprites);
// Places lines in `rect` by the alignment; drops lines past the bottom when truncating.
void PlaceLines(TextLayout& layout, Rect rect, TextAnchor alignment, bool truncate);
// Width of a UTF-8 string in a style and em size.
float MeasureWidth(const std::string& text, FontStyle style, float em);
float LineHeight(FontStyle style, float em);

}  // namespace engine::ui::internal
