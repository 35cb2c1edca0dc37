// Text layout: measuring with the UI fonts, breaking styled runs into lines, alignment.
#include "engine/ui/internal/TextLayout.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>

#include "engine/ui/internal/UiInternal.h"

namespace engine::ui::internal {
namespace {

FontStyle Combine(FontStyle base, bool bold, bool italic) {
    bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    return b ? (i ? FontStyle::BoldAndItalic : FontStyle::Bold)
             : (i ? FontStyle::Italic : FontStyle::Normal);
}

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
    return 1;
}

struct Token {
    enum Kind { Word, Space, Newline, SpriteTok } kind;
    std::string_view text;  // into the run's text
    const TextRun* run;
};

bool IsBlank(std::string_view s) {
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

// Neighbours on a line drawn alike become one piece, drawn in one go: the glyphs advance
// along it exactly as the pieces were placed.
bool DrawnAlike(const TextPiece& a, const TextPiece& b) {
    return !a.sprite && !b.sprite && a.style == b.style && a.em == b.em &&
           a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color);
}

}  // namespace

float MeasureWidth(const std::string& text, FontStyle style, float em) {
    ImFont* f = FontFor(style);
    if (!f || text.empty()) return 0.0f;
    float px = PixelSizeForEm(style, em);
    return f->CalcTextSizeA(px, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

float LineHeight(FontStyle style, float em) {
    return PixelSizeForEm(style, em);
}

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
                tokens.push_back({Token::Word, text.substr(i, j - i), &r});
                i = j;
            }
        }
    }

    float baseEm = float(st.fontSize);
    TextLine line;
    float x = 0.0f;
    bool wrappedLine = false;
    // Whether the line holds more than spaces.
    bool lineHasContent = false;
    // Line metrics of the last style and size asked for: a line is mostly one of them.
    FontStyle metricsStyle = st.style;
    float metricsEm = -1.0f, metricsHeight = 0.0f, metricsAscent = 0.0f;
    auto metrics = [&](FontStyle style, float em) {
        if (em != metricsEm || style != metricsStyle) {
            metricsStyle = style;
            metricsEm = em;
            metricsHeight = LineHeight(style, em);
            metricsAscent = Ascent(style, em);
        }
    };
    auto finish = [&] {
        float w = 0.0f, h = 0.0f, asc = 0.0f;
        for (auto& p : line.pieces) {
            if (p.sprite || !IsBlank(p.text)) w = std::max(w, p.x + p.width);
            metrics(p.style, p.em);
            h = std::max(h, metricsHeight);
            asc = std::max(asc, metricsAscent);
        }
        if (line.pieces.empty()) {
            metrics(st.style, baseEm);
            h = metricsHeight;
            asc = metricsAscent;
        }
        // Merged after the width is known, which leaves trailing spaces out.
        size_t kept = 0;
        for (size_t k = 0; k < line.pieces.size(); ++k) {
            TextPiece& p = line.pieces[k];
            if (kept > 0 && DrawnAlike(line.pieces[kept - 1], p)) {
                TextPiece& into = line.pieces[kept - 1];
                into.text += p.text;
                into.width = p.x + p.width - into.x;
                continue;
            }
            if (kept != k) line.pieces[kept] = std::move(p);
            ++kept;
        }
        line.pieces.resize(kept);
        line.width = w;
        line.height = h * st.lineSpacing;
        line.ascent = asc;
        out.width = std::max(out.width, w);
        out.lines.push_back(std::move(line));
        line = TextLine{};
        x = 0.0f;
        lineHasContent = false;
    };
    auto makePiece = [&](const Token& t) {
        TextPiece p;
        p.text = t.text;
        p.style = Combine(st.style, t.run->bold, t.run->italic);
        p.em = t.run->size > 0 ? t.run->size : baseEm;
        p.hasColor = t.run->hasColor;
        p.color = t.run->color;
        return p;
    };

    for (const Token& t : tokens) {
        if (t.kind == Token::Newline) {
            finish();
            wrappedLine = false;
            continue;
        }
        TextPiece p = makePiece(t);
        if (t.kind == Token::SpriteTok) {
            SpritePtr s;
            if (sprites)
                s = t.run->spriteIndex >= 0 ? sprites->Get(t.run->spriteIndex)
                                            : sprites->Find(t.run->spriteName);
            float h = LineHeight(p.style, p.em);
            p.sprite = s;
            p.text.clear();
            p.width = s && s->rect.height > 0 ? h * s->rect.width / s->rect.height : h;
        } else {
            p.width = MeasureWidth(p.text, p.style, p.em);
        }
        if (t.kind == Token::Space) {
            if (wrappedLine && !lineHasContent) continue;  // a wrapped line starts at its word
            p.x = x;
            x += p.width;
            line.pieces.push_back(std::move(p));
            continue;
        }
        if (st.wrap && x + p.width > st.wrapWidth + 0.01f && lineHasContent) {
            finish();
            wrappedLine = true;
            // Spaces that ended the previous line stay there.
        }
        if (st.wrap && t.kind == Token::Word && p.width > st.wrapWidth + 0.01f &&
            line.pieces.empty()) {
            // A word wider than the line breaks between characters.
            std::string rest = p.text;
            while (!rest.empty()) {
                size_t cut = 0;
                float w = 0.0f;
                while (cut < rest.size()) {
                    size_t n = Utf8Len(static_cast<unsigned char>(rest[cut]));
                    float nw = MeasureWidth(rest.substr(0, cut + n), p.style, p.em);
                    if (nw > st.wrapWidth + 0.01f && cut > 0) break;
                    cut += n;
                    w = nw;
                }
                TextPiece part = p;
                part.text = rest.substr(0, cut);
                part.width = w;
                part.x = x;
                x += w;
                line.pieces.push_back(std::move(part));
                lineHasContent = true;
                rest = rest.substr(cut);
                if (!rest.empty()) {
                    finish();
                    wrappedLine = true;
                }
            }
            continue;
        }
        p.x = x;
        x += p.width;
        line.pieces.push_back(std::move(p));
        lineHasContent = true;
    }
    finish();
    float total = 0.0f;
    for (auto& l : out.lines) total += l.height;
    out.height = total;
    return out;
}

void PlaceLines(TextLayout& layout, Rect rect, TextAnchor alignment, bool truncate) {
    if (truncate) {
        float used = 0.0f;
        size_t keep = 0;
        for (auto& l : layout.lines) {
            if (used + l.height > rect.height + 0.01f) break;
            used += l.height;
            ++keep;
        }
        layout.lines.resize(keep);
    }
    float shown = 0.0f;
    for (auto& l : layout.lines) shown += l.height;
    layout.blockTop = rect.yMax() - (rect.height - shown) * AnchorRow(alignment);
    float top = 0.0f;
    for (auto& l : layout.lines) {
        l.top = top;
        top += l.height;
        l.x = rect.xMin() + (rect.width - l.width) * AnchorColumn(alignment);
    }
}

}  // namespace engine::ui::internal
