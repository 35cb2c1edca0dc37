// Text: layout caching, best fit, preferred sizes and glyph drawing.
#include "engine/ui/Text.h"

#include <imgui.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/GlyphMesh.h"
#include "engine/ui/internal/Painter.h"
#include "engine/ui/internal/TextLayout.h"
#include "engine/ui/internal/UiInternal.h"

namespace engine::ui {
namespace {

std::shared_ptr<const SpriteAsset>& DefaultSprites() {
    static std::shared_ptr<const SpriteAsset> asset;
    return asset;
}

void Mix(std::size_t& h, std::size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

// The float's bits: a cheap key part (0 and -0 differ, which only lays a text out again).
std::size_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

}  // namespace

Text::Text() {
    SetColor(Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f));
}
Text::~Text() = default;

void Text::SetText(std::string value) {
    // Screens set their texts every frame; an unchanged text keeps the layout as it is.
    if (value == text) return;
    text = std::move(value);
    textHash = std::hash<std::string>()(text);
    internal::LayoutVersion::MarkChanged();
}

void Text::SetFontSize(int size) {
    internal::LayoutVersion::Assign(fontSize, size < 0 ? 0 : (size > 1000 ? 1000 : size));
}

void Text::SetDefaultSpriteAsset(std::shared_ptr<const SpriteAsset> asset) {
    internal::LayoutVersion::Assign(DefaultSprites(), asset);
}

std::vector<TextRun> Text::Runs() const {
    return RichTextParser::Parse(text, richText);
}

std::string Text::DisplayedText() const {
    std::string out;
    for (auto& r : Runs()) out += r.text;
    return out;
}

const internal::TextLayout& Text::Layout() const {
    RectTransform* rt = GetRectTransform();
    Rect rect = rt ? rt->GetRect() : Rect();
    std::size_t key = textHash;
    Mix(key, Bits(rect.x));
    Mix(key, Bits(rect.y));
    Mix(key, Bits(rect.width));
    Mix(key, Bits(rect.height));
    Mix(key, std::size_t(fontSize) * 31 + std::size_t(fontStyle) * 7 + std::size_t(alignment));
    Mix(key, Bits(lineSpacing));
    Mix(key, (richText ? 1u : 0u) | (bestFit ? 2u : 0u) |
                 (horizontalOverflow == HorizontalWrapMode::Wrap ? 4u : 0u) |
                 (verticalOverflow == VerticalWrapMode::Truncate ? 8u : 0u));
    Mix(key, std::size_t(bestFitMin) * 1000 + std::size_t(bestFitMax));
    const SpriteAsset* sprites = Sprites();
    Mix(key, std::hash<const void*>()(sprites));
    if (layout && key == layoutKey) return *layout;

    internal::TextSettings st =
        Settings(horizontalOverflow == HorizontalWrapMode::Wrap, rect.width);
    if (bestFit) {
        std::vector<TextRun> runs = Runs();
        auto fits = [&](int size) {
            internal::TextSettings s = st;
            s.fontSize = size;
            internal::TextLayout l = internal::BreakLines(runs, s, sprites);
            return l.height <= rect.height + 0.01f && (st.wrap || l.width <= rect.width + 0.01f);
        };
        int lo = std::min(bestFitMin, bestFitMax), hi = std::max(bestFitMin, bestFitMax);
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        st.fontSize = best;
    }
    std::size_t breakKey = 0;
    const internal::TextLayout& lines = Broken(st, &breakKey);
    if (!layout) layout = std::make_unique<internal::TextLayout>();
    // The same break with all its lines still there (none cut off by a lower rectangle) is
    // only placed again; else the break is assigned over the last layout, whose lines' storage
    // it reuses.
    if (!layoutFromBreak || breakKey != layoutBreakKey ||
        layout->lines.size() != lines.lines.size())
        *layout = lines;
    layoutFromBreak = true;
    layoutBreakKey = breakKey;
    layout->fontSize = st.fontSize;
    internal::PlaceLines(*layout, rect, alignment, verticalOverflow == VerticalWrapMode::Truncate);
    layoutKey = key;
    return *layout;
}

int Text::CachedFontSize() const {
    return Layout().fontSize;
}
int Text::LineCount() const {
    return int(Layout().lines.size());
}

// Layout groups ask for the preferred sizes several times a rebuild and drawing lays the text
// out in its rectangle; each is a line break of the whole text. The last unwrapped width and
// the last break are kept while their inputs stay the same: the preferred height and the
// layout in the rectangle break the same way at the rectangle's width.
std::size_t Text::BreakKey(const internal::TextSettings& st) const {
    std::size_t key = textHash;
    Mix(key, std::size_t(st.fontSize) * 31 + std::size_t(st.style) * 7 + (richText ? 1u : 0u));
    Mix(key, Bits(st.lineSpacing));
    Mix(key, st.wrap ? 1u : 0u);
    Mix(key, Bits(st.wrapWidth));
    Mix(key, std::hash<const void*>()(Sprites()));
    return key;
}

const SpriteAsset* Text::Sprites() const {
    return spriteAsset ? spriteAsset.get() : DefaultSprites().get();
}

internal::TextSettings Text::Settings(bool wrap, float wrapWidth) const {
    internal::TextSettings st;
    st.fontSize = fontSize;
    st.style = fontStyle;
    st.lineSpacing = lineSpacing;
    st.wrap = wrap;
    st.wrapWidth = wrapWidth;
    return st;
}

const internal::TextLayout& Text::Unwrapped(const internal::TextSettings& st,
                                            std::size_t* keyOut) const {
    internal::TextSettings whole = st;
    whole.wrap = false;
    whole.wrapWidth = 0.0f;
    const std::size_t key = BreakKey(whole);
    if (!unwrapped || key != unwrappedKey) {
        unwrapped =
            std::make_unique<internal::TextLayout>(internal::BreakLines(Runs(), whole, Sprites()));
        unwrappedKey = key;
    }
    if (keyOut) *keyOut = key;
    return *unwrapped;
}

const internal::TextLayout& Text::Broken(const internal::TextSettings& st,
                                         std::size_t* keyOut) const {
    // Wrapping breaks a line only where a word would end past the wrap width: when the widest
    // unwrapped line fits, every line ends where it ends unwrapped, and the break is that one.
    if (st.wrap) {
        std::size_t wholeKey = 0;
        const internal::TextLayout& whole = Unwrapped(st, &wholeKey);
        if (whole.width <= st.wrapWidth + 0.01f) {
            if (keyOut) *keyOut = wholeKey;
            return whole;
        }
    } else {
        return Unwrapped(st, keyOut);
    }
    const std::size_t key = BreakKey(st);
    if (!broken || key != brokenKey) {
        broken =
            std::make_unique<internal::TextLayout>(internal::BreakLines(Runs(), st, Sprites()));
        brokenKey = key;
    }
    if (keyOut) *keyOut = key;
    return *broken;
}

float Text::PreferredWidth() const {
    return Unwrapped(Settings(false, 0.0f)).width;
}

float Text::PreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    return Broken(Settings(horizontalOverflow == HorizontalWrapMode::Wrap,
                           rt ? rt->GetRect().width : 0.0f))
        .height;
}

void Text::Paint(internal::Painter& painter) const {
    const internal::TextLayout& l = Layout();
    Color base = DrawColor(painter.Alpha());
    float groupAlpha = painter.Alpha();
    Color tintNow = TintColor();
    // Glyph quads depend on the layout (kept under layoutKey), the fonts and the colours; the
    // object's matrix is applied as they are drawn. Texts with sprites change textures on the
    // way and are emitted afresh each time.
    if (!glyphs) glyphs = std::make_unique<internal::GlyphMesh>();
    internal::GlyphMesh& mesh = *glyphs;
    const ImFont* font = internal::FontFor(FontStyle::Normal);
    if (mesh.valid && mesh.layoutKey == layoutKey && mesh.font == font && mesh.base == base &&
        mesh.tint == tintNow && mesh.colourAlpha == GetColor().a && mesh.groupAlpha == groupAlpha) {
        painter.Glyphs(mesh);
        return;
    }
    bool keep = true;
    for (const internal::TextLine& line : l.lines)
        for (const internal::TextPiece& p : line.pieces) keep = keep && !p.sprite;
    mesh.Clear();
    PaintPieces(painter, l, base, tintNow, keep ? &mesh : nullptr);
    // Replayed, the quads' indices are 16 bits wide and count from the mesh's first vertex.
    mesh.valid = keep && mesh.quadsOnly && mesh.quads.size() * 4 <= 0xFFFF;
    mesh.Bound();
    mesh.layoutKey = layoutKey;
    mesh.font = font;
    mesh.base = base;
    mesh.tint = tintNow;
    mesh.colourAlpha = GetColor().a;
    mesh.groupAlpha = groupAlpha;
}

void Text::PaintPieces(internal::Painter& painter, const internal::TextLayout& l, Color base,
                       Color tintNow, internal::GlyphMesh* capture) const {
    const float groupAlpha = painter.Alpha();
    for (const internal::TextLine& line : l.lines) {
        float lineTop = l.blockTop - line.top;
        float baseline = lineTop - line.ascent;
        for (const internal::TextPiece& p : line.pieces) {
            Color c = base;
            if (p.hasColor) {
                c = p.color * tintNow;
                c.a = p.color.a * GetColor().a * tintNow.a * groupAlpha;
            }
            float px = internal::PixelSizeForEm(p.style, p.em);
            ImFont* font = internal::FontFor(p.style);
            if (p.sprite) {
                // Sprites keep their own colours, only faded with the text.
                Color sc(1, 1, 1, base.a);
                const Sprite& s = *p.sprite;
                Vector2 uv0(0, 0), uv1(1, 1);
                if (s.textureSize.x > 0 && s.textureSize.y > 0) {
                    uv0 = {s.rect.xMin() / s.textureSize.x, s.rect.yMax() / s.textureSize.y};
                    uv1 = {s.rect.xMax() / s.textureSize.x, s.rect.yMin() / s.textureSize.y};
                }
                float top = lineTop - (line.height - px) * 0.5f;
                painter.Quad({line.x + p.x, top - px}, {line.x + p.x + p.width, top}, sc,
                             s.DrawTextureId(), uv0, uv1);
                continue;
            }
            float ascent = font && font->FontSize > 0 ? font->Ascent * px / font->FontSize : 0;
            painter.Glyphs(font, px, {line.x + p.x, baseline + ascent}, c, p.text.data(),
                           p.text.data() + p.text.size(), capture);
        }
    }
}

}  // namespace engine::ui
