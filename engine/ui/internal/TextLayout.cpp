// Text layout: measuring with the UI fonts, breaking styled runs into lines, alignment.
#include "engine/ui/internal/TextLayout.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>

#include "engine/ui/internal/UiInternal.h"

namespace engine::ui::internal {
namespace {

// Turns styled text runs into lines of positioned pieces, then sets those lines in a rectangle.
// BreakLines comes first: it cuts the runs into word, space, newline and sprite tokens, measures
// them and adds them to the current line, closing it at a newline or when the next word or sprite
// would pass the wrap width. PlaceLines works on that result, because alignment needs the finished
// line widths and heights. Widths and line metrics both start from PixelSizeForEm, so they stay in
// the same scale.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    return b ? (i ? FontStyle::BoldAndItalic : FontStyle::Bold)
             : (i ? FontStyle::Italic : FontStyle::Normal);
}

// The font's ascent is given at its own FontSize, so it is scaled to the wanted pixel size: ascent
// 48 at FontSize 64 gives 24 at 32 pixels. Without a usable font, 0.8 of the pixel size stands in.
float Ascent(FontStyle style, float em) {
    ImFont* f = FontFor(style);
    float px = PixelSizeForEm(style, em);
    return f && f->FontSize > 0 ? f->Ascent * px / f->FontSize : px * 0.8f;
}

// Length of the UTF-8 sequence starting with `c`.
size_t Utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    // A byte that starts no sequence counts as one, so a caller stepping by this length still
    // advances.
    return 1;
}

// Holds a view and a pointer into the caller's runs, so the runs must stay unchanged while tokens
// are in use.
struct Token {
    enum Kind { Word, Space, Newline, SpriteTok } kind;
    std::string_view text;  // into the run's text
    const TextRun* run;
};

// Width of `text` in `font` at `px` pixels.
float Width(const ImFont* font, float px, std::string_view text) {
    if (!font || text.empty()) return 0.0f;
    // FLT_MAX and a wrap width of 0 turn off ImGui's own limits; lines are broken only by
    // BreakLines.
    return font->CalcTextSizeA(px, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

}  // namespace

float MeasureWidth(const std::string& text, FontStyle style, float em) {
    return Width(FontFor(style), PixelSizeForEm(style, em), text);
}

float LineHeight(FontStyle style, float em) {
    return PixelSizeForEm(style, em);
}

// Works in two passes: the runs become tokens, then the tokens are laid from left to right with x
// as the pen position. The lambdas share the open line, x and the content markers, so a line must
// be closed through finish, which resets them together.
TextLayout BreakLines(const std::vector<TextRun>& runs, const TextSettings& st,
                      const SpriteAsset* sprites) {
    TextLayout out;
    out.fontSize = st.fontSize;
    std::vector<Token> tokens;
    for (const TextRun& r : runs) {
        if (r.IsSprite()) {
            tokens.push_back({Token::SpriteTok, {}, &r});
            continue;
        }
        const std::string_view text = r.text;
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\n') {
                tokens.push_back({Token::Newline, {}, &r});
                ++i;
            } else if (c == '\r') {
                // Dropped, so that "\r\n" gives one line break and not two.
                ++i;
            } else if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
                tokens.push_back({Token::Space, text.substr(i, j - i), &r});
                i = j;
            } else {
                size_t j = i;
                while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\n' &&
                       text[j] != '\r')
                    ++j;
                // A word also ends where its run ends, so a line can wrap between two runs with no
                // space between them.
                tokens.push_back({Token::Word, text.substr(i, j - i), &r});
                i = j;
            }
        }
    }

    float baseEm = float(st.fontSize);
    TextLine line;
    float x = 0.0f;
    bool wrappedLine = false;
    // Whether the line holds more than spaces, and where its last word or sprite ends.
    bool lineHasContent = false;
    float contentEnd = 0.0f;
    // Line metrics of the last style and size asked for: a line is mostly one of them.
    FontStyle metricsStyle = st.style;
    float metricsEm = -1.0f, metricsHeight = 0.0f, metricsAscent = 0.0f;
    auto metrics = [&](FontStyle style, float em) {
        // The results stay in the captured variables and are overwritten by the next different
        // style or size, so read them right after the call.
        if (em != metricsEm || style != metricsStyle) {
            metricsStyle = style;
            metricsEm = em;
            metricsHeight = LineHeight(style, em);
            metricsAscent = Ascent(style, em);
        }
    };
    // The font and pixel size of the last style and size measured in.
    FontStyle measureStyle = st.style;
    float measureEm = -1.0f, measurePx = 0.0f;
    ImFont* measureFont = nullptr;
    auto measure = [&](std::string_view text, FontStyle style, float em) {
        if (em != measureEm || style != measureStyle) {
            measureStyle = style;
            measureEm = em;
            measureFont = FontFor(style);
            measurePx = PixelSizeForEm(style, em);
        }
        return Width(measureFont, measurePx, text);
    };
    auto finish = [&] {
        float h = 0.0f, asc = 0.0f;
        for (auto& p : line.pieces) {
            metrics(p.style, p.em);
            h = std::max(h, metricsHeight);
            asc = std::max(asc, metricsAscent);
        }
        // A blank line has no piece to take its height from, so it gets the base style's and still
        // takes up room.
        if (line.pieces.empty()) {
            metrics(st.style, baseEm);
            h = metricsHeight;
            asc = metricsAscent;
        }
        // Spaces that end the line are not its width.
        line.width = lineHasContent ? contentEnd : 0.0f;
        // Line spacing scales the line box only; the ascent keeps its unscaled value.
        line.height = h * st.lineSpacing;
        line.ascent = asc;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
        line = TextLine{};
        x = 0.0f;
        lineHasContent = false;
        contentEnd = 0.0f;
    };
    // Puts a token's text (or sprite) at x: neighbours drawn alike become one piece, drawn in
    // one go, whose glyphs advance along it exactly as the tokens were measured.
    auto add = [&](const Token& t, FontStyle style, float em, std::string_view text, float width,
                   SpritePtr sprite, bool content) {
        TextPiece* last = line.pieces.empty() ? nullptr : &line.pieces.back();
        if (!sprite && last && !last->sprite && last->style == style && last->em == em &&
            last->hasColor == t.run->hasColor && (!last->hasColor || last->color == t.run->color)) {
            last->text.append(text);
            // Measured from the piece's own start: a piece at 10 with the pen at 40 and a new
            // token 15 wide becomes 45 wide.
            last->width = x + width - last->x;
        } else {
            TextPiece& p = line.pieces.emplace_back();
            p.text.assign(text);
            p.style = style;
            p.em = em;
            p.hasColor = t.run->hasColor;
            p.color = t.run->color;
            p.sprite = std::move(sprite);
            p.x = x;
            p.width = width;
        }
        x += width;
        // Spaces move x but not contentEnd, which is how finish can leave trailing spaces out of
        // the width.
        if (content) {
            lineHasContent = true;
            contentEnd = x;
        }
    };

    for (const Token& t : tokens) {
        if (t.kind == Token::Newline) {
            finish();
            wrappedLine = false;
            continue;
        }
        const FontStyle style = Combine(st.style, t.run->bold, t.run->italic);
        // A run size of 0 or less means the base font size.
        const float em = t.run->size > 0 ? t.run->size : baseEm;
        SpritePtr sprite;
        float width = 0.0f;
        if (t.kind == Token::SpriteTok) {
            if (sprites)
                sprite = t.run->spriteIndex >= 0 ? sprites->Get(t.run->spriteIndex)
                                                 : sprites->Find(t.run->spriteName);
            const float h = LineHeight(style, em);
            width = sprite && sprite->rect.height > 0 ? h * sprite->rect.width / sprite->rect.height
                                                      : h;
        } else {
            width = measure(t.text, style, em);
        }
        if (t.kind == Token::Space) {
            if (wrappedLine && !lineHasContent) continue;  // a wrapped line starts at its word
            add(t, style, em, t.text, width, nullptr, false);
            continue;
        }
        // With a wrap width of 100, text to 70, a space of 5 and a word of 30 reach 105, so the
        // word moves down. Asking for content first avoids closing a line that holds nothing but
        // spaces. The 0.01 absorbs float rounding, so text that fits exactly does not wrap.
        if (st.wrap && x + width > st.wrapWidth + 0.01f && lineHasContent) {
            finish();
            wrappedLine = true;
            // Spaces that ended the previous line stay there.
        }
        if (st.wrap && t.kind == Token::Word && width > st.wrapWidth + 0.01f &&
            line.pieces.empty()) {
            // A word wider than the line breaks between characters.
            std::string_view rest = t.text;
            while (!rest.empty()) {
                size_t cut = 0;
                float w = 0.0f;
                while (cut < rest.size()) {
                    size_t n = Utf8Len(static_cast<unsigned char>(rest[cut]));
                    // Measures the whole prefix each time, one UTF-8 sequence longer, so a cut
                    // never falls inside a character.
                    float nw = measure(rest.substr(0, cut + n), style, em);
                    // The first character is taken even when it is too wide; otherwise cut would
                    // stay 0 and the outer loop would never end.
                    if (nw > st.wrapWidth + 0.01f && cut > 0) break;
                    cut += n;
                    w = nw;
                }
                add(t, style, em, rest.substr(0, cut), w, nullptr, true);
                rest = rest.substr(cut);
                // The last part leaves its line open for the next token. Eight characters of 10 at
                // a wrap width of 30 give 3, 3 and 2, and the text goes on after the 2.
                if (!rest.empty()) {
                    finish();
                    wrappedLine = true;
                }
            }
            continue;
        }
        add(t, style, em, t.text, width, std::move(sprite), true);
    }
    // Closes the last line even if it is empty, so the layout has at least one line and text
    // ending in a newline gets a blank one.
    finish();
    float total = 0.0f;
    for (auto& l : out.lines) total += l.height;
    out.height = total;
    return out;
}

// Truncation comes first, because the vertical alignment uses the height of the lines that remain;
// layout.height keeps the full height.
void PlaceLines(TextLayout& layout, Rect rect, TextAnchor alignment, bool truncate) {
    if (truncate) {
        float used = 0.0f;
        size_t keep = 0;
        for (auto& l : layout.lines) {
            // Only whole lines stay: three lines of 20 in a height of 50 leave two. If the first
            // does not fit, none are kept.
            if (used + l.height > rect.height + 0.01f) break;
            used += l.height;
            ++keep;
        }
        layout.lines.resize(keep);
    }
    float shown = 0.0f;
    for (auto& l : layout.lines) shown += l.height;
    // The free height is shared out by the row factor: 0 puts the block at the rectangle's top, 1
    // puts its last line on the bottom. Text taller than the rectangle makes the free height
    // negative.
    layout.blockTop = rect.yMax() - (rect.height - shown) * AnchorRow(alignment);
    float top = 0.0f;
    for (auto& l : layout.lines) {
        // Counts downwards from blockTop, although local y runs up.
        l.top = top;
        top += l.height;
        l.x = rect.xMin() + (rect.width - l.width) * AnchorColumn(alignment);
    }
}

}  // namespace engine::ui::internal
