// Text: a label with size, style, 9-way alignment, wrapping, best fit and rich text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/internal/LayoutVersion.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

namespace internal {
struct GlyphMesh;
struct TextLayout;
struct TextSettings;
}  // namespace internal

// Font sizes are in canvas units: the em size, as font sizes usually are. The font is the
// toolkit's DejaVu Sans family.
class Text : public Graphic, public ILayoutElement {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return fontStyle; }
    void SetFontStyle(FontStyle s) { internal::LayoutVersion::Assign(fontStyle, s); }
    // Multiplies the line height.
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float s) { internal::LayoutVersion::Assign(lineSpacing, s); }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor a) { alignment = a; }
    // Off for text written by players: tags are then shown as typed.
    bool RichText() const { return richText; }
    void SetRichText(bool v) { internal::LayoutVersion::Assign(richText, v); }
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) {
        internal::LayoutVersion::Assign(horizontalOverflow, m);
    }
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow = m; }
    // Best fit: the largest size in min..max whose layout fits the rectangle.
    bool ResizeTextForBestFit() const { return bestFit; }
    void SetResizeTextForBestFit(bool v) { bestFit = v; }
    int ResizeTextMinSize() const { return bestFitMin; }
    void SetResizeTextMinSize(int v) { bestFitMin = v; }
    int ResizeTextMaxSize() const { return bestFitMax; }
    void SetResizeTextMaxSize(int v) { bestFitMax = v; }

    // Sprites for <sprite=N> and <sprite name="x">; the default asset serves texts without one.
    std::shared_ptr<const SpriteAsset> GetSpriteAsset() const { return spriteAsset; }
    void SetSpriteAsset(std::shared_ptr<const SpriteAsset> asset) {
        internal::LayoutVersion::Assign(spriteAsset, asset);
    }
    static void SetDefaultSpriteAsset(std::shared_ptr<const SpriteAsset> asset);

    // The runs the text is drawn from (tags parsed when rich text is on).
    std::vector<TextRun> Runs() const;
    // The characters shown, without markup.
    std::string DisplayedText() const;
    // The font size used after best fit.
    int CachedFontSize() const;
    // Lines after wrapping in the current rectangle.
    int LineCount() const;

    // Unwrapped width, and height when wrapped to the current width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Paint(internal::Painter& painter) const override;

    // Layout of the text in its rectangle (internal to the UI; cached per frame).
    const internal::TextLayout& Layout() const;

private:
    std::string text;
    std::size_t textHash = std::hash<std::string>()(std::string());
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int bestFitMin = 10;
    int bestFitMax = 40;
    std::shared_ptr<const SpriteAsset> spriteAsset;
    mutable std::unique_ptr<internal::TextLayout> layout;
    mutable std::size_t layoutKey = 0;

    const SpriteAsset* Sprites() const;
    // Emits the layout's pieces, adding the glyphs to `capture` when given.
    void PaintPieces(internal::Painter& painter, const internal::TextLayout& l, Color base,
                     Color tint, internal::GlyphMesh* capture) const;
    internal::TextSettings Settings(bool wrap, float wrapWidth) const;
    // A hash of what a line break with `st` depends on.
    std::size_t BreakKey(const internal::TextSettings& st) const;
    // The text broken into lines with `st` (not placed), and the key of that break; the last
    // wrapped break and the last unwrapped one are kept.
    const internal::TextLayout& Broken(const internal::TextSettings& st,
                                       std::size_t* keyOut = nullptr) const;
    // The break with `st`'s font settings and no wrapping.
    const internal::TextLayout& Unwrapped(const internal::TextSettings& st,
                                          std::size_t* keyOut = nullptr) const;
    mutable std::unique_ptr<internal::TextLayout> broken;
    mutable std::size_t brokenKey = 0;
    mutable std::unique_ptr<internal::TextLayout> unwrapped;
    mutable std::size_t unwrappedKey = 0;
    // The glyphs last drawn, drawn again while the layout and the colours stay.
    mutable std::unique_ptr<internal::GlyphMesh> glyphs;
    // The break `layout` holds the lines of.
    mutable bool layoutFromBreak = false;
    mutable std::size_t layoutBreakKey = 0;
};

}  // namespace engine::ui
