// Text layout: wrapping, truncation, best fit and alignment in the rectangle.
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

#include <imgui.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/internal/TextLayout.h"

namespace engine::ui::testing {
namespace {

class TextTest : public UiFixture {
protected:
    Text* Make(const std::string& s, Vector2 size) {
        GameObject* go = DefaultControls::CreateText(CanvasRect(), "T", s, 20, size);
        return go->GetComponent<Text>();
    }
};

TEST_F(TextTest, WrapsAtWordsAndTruncatesLinesThatDoNotFit) {
    Text* t = Make("one two three four five six seven eight", {120, 1000});
    int wrapped = t->LineCount();
    EXPECT_GT(wrapped, 2);
    for (auto& line : t->Layout().lines) EXPECT_LE(line.width, 120.01f);
    float lineHeight = t->Layout().lines[0].height;
    EXPECT_NEAR(t->PreferredHeight(), lineHeight * float(wrapped), 0.01f);

    t->GetRectTransform()->SetSizeDelta({120, lineHeight * 2.5f});
    EXPECT_EQ(t->LineCount(), 2);
    t->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(t->LineCount(), wrapped);
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->LineCount(), 1);
    EXPECT_NEAR(t->Layout().width, t->PreferredWidth(), 0.01f);
}

// The preferred sizes are kept between calls: each change they depend on gives new ones, the
// same as a fresh text with that change.
// A line's words of one style are drawn as one piece, placed where the words were measured;
// a style change starts a piece, and the spaces ending a wrapped line are not its width.
TEST_F(TextTest, WordsDrawnAlikeAreOnePiecePlacedAsMeasured) {
    using internal::MeasureWidth;
    Text* t = Make("one two <b>three</b> four  five", {2000, 200});
    const auto& whole = t->Layout();
    ASSERT_EQ(whole.lines.size(), 1u);
    const auto& pieces = whole.lines[0].pieces;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "one two ");
    EXPECT_EQ(pieces[1].text, "three");
    EXPECT_EQ(pieces[1].style, FontStyle::Bold);
    EXPECT_EQ(pieces[2].text, " four  five");
    const float em = 20;
    const float plain = MeasureWidth("one two ", FontStyle::Normal, em);
    const float bold = MeasureWidth("three", FontStyle::Bold, em);
    EXPECT_NEAR(pieces[0].width, plain, 0.01f);
    EXPECT_NEAR(pieces[1].x, plain, 0.01f);
    EXPECT_NEAR(pieces[2].x, plain + bold, 0.01f);
    EXPECT_NEAR(whole.lines[0].width,
                plain + bold + MeasureWidth(" four  five", FontStyle::Normal, em), 0.02f);

    // Wrapped after "two": the line keeps its trailing space but is as wide as its words.
    t->GetRectTransform()->SetSizeDelta({plain + bold * 0.5f, 200});
    const auto& wrapped = t->Layout();
    ASSERT_GE(wrapped.lines.size(), 2u);
    ASSERT_EQ(wrapped.lines[0].pieces.size(), 1u);
    EXPECT_EQ(wrapped.lines[0].pieces[0].text, "one two ");
    EXPECT_NEAR(wrapped.lines[0].width, MeasureWidth("one two", FontStyle::Normal, em), 0.01f);
    EXPECT_EQ(wrapped.lines[1].pieces[0].text, "three");
}

TEST_F(TextTest, PreferredSizesFollowEveryChangeTheyDependOn) {
    Text* t = Make("one two three four five", {100, 400});
    struct Step {
        const char* what;
        std::function<void(Text*)> change;
    } steps[] = {
        {"longer text", [](Text* x) { x->SetText("one two three four five six seven"); }},
        {"larger font", [](Text* x) { x->SetFontSize(30); }},
        {"bold", [](Text* x) { x->SetFontStyle(FontStyle::Bold); }},
        {"wider box",
         [](Text* x) {
             x->GetRectTransform()->SetSizeDelta({260, 400});
         }},
        {"line spacing", [](Text* x) { x->SetLineSpacing(1.5f); }},
        {"no wrapping", [](Text* x) { x->SetHorizontalOverflow(HorizontalWrapMode::Overflow); }},
    };
    std::vector<std::function<void(Text*)>> applied;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const float width = t->PreferredWidth(), height = t->PreferredHeight();
        step.change(t);
        applied.push_back(step.change);
        Text* fresh = Make("one two three four five", {100, 400});
        for (const auto& change : applied) change(fresh);
        EXPECT_NEAR(t->PreferredWidth(), fresh->PreferredWidth(), 0.01f);
        EXPECT_NEAR(t->PreferredHeight(), fresh->PreferredHeight(), 0.01f);
        EXPECT_TRUE(t->PreferredWidth() != width || t->PreferredHeight() != height);
        EXPECT_EQ(t->LineCount(), fresh->LineCount());
    }
}

// A text laid out again at each new size of its box keeps the lines and places a fresh text
// of that size gets: the breaks and placements kept between sizes never show through.
TEST_F(TextTest, ResizedTextIsLaidOutAsAFreshTextOfThatSize) {
    const std::string words = "alpha beta gamma delta epsilon";
    Text* t = Make(words, {1000, 400});
    t->SetAlignment(TextAnchor::LowerRight);
    const float whole = t->PreferredWidth();
    const float line = t->Layout().lines[0].height;
    const Vector2 sizes[] = {
        {1000, 400},                // one line
        {whole + 40, 400},          // still one: the same break, placed again
        {whole, 400},               // exactly as wide as the line
        {whole - 1, 400},           // a word goes to the next line
        {110, 400},                 // several lines
        {110, line * 2.5f},         // cut to two
        {110, 400},                 // all back
        {whole + 40, line * 0.5f},  // no line fits
        {whole + 40, 400},          // the line is back
    };
    for (const Vector2& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        t->GetRectTransform()->SetSizeDelta(size);
        Text* fresh = Make(words, size);
        fresh->SetAlignment(TextAnchor::LowerRight);
        const internal::TextLayout& a = t->Layout();
        const internal::TextLayout& b = fresh->Layout();
        ASSERT_EQ(a.lines.size(), b.lines.size());
        EXPECT_NEAR(a.blockTop, b.blockTop, 0.01f);
        for (size_t i = 0; i < a.lines.size(); ++i) {
            EXPECT_NEAR(a.lines[i].x, b.lines[i].x, 0.01f);
            EXPECT_NEAR(a.lines[i].top, b.lines[i].top, 0.01f);
            EXPECT_NEAR(a.lines[i].width, b.lines[i].width, 0.01f);
            EXPECT_LE(a.lines[i].width, size.x + 0.01f);  // wrapped to the box
            ASSERT_EQ(a.lines[i].pieces.size(), b.lines[i].pieces.size());
            for (size_t k = 0; k < a.lines[i].pieces.size(); ++k)
                EXPECT_EQ(a.lines[i].pieces[k].text, b.lines[i].pieces[k].text);
        }
        EXPECT_NEAR(t->PreferredHeight(), fresh->PreferredHeight(), 0.01f);
        Object::DestroyImmediate(fresh->GetGameObject());
    }
}

// The canvas's vertices as drawn now, positions, texture coordinates and colours.
std::vector<ImDrawVert> Drawn() {
    ImDrawData* data = UiSystem::BuildDrawData();
    const ImDrawList* list = data->CmdLists[0];
    return std::vector<ImDrawVert>(list->VtxBuffer.begin(), list->VtxBuffer.end());
}

// The vertices and the triangles' indices into them, of one drawing.
struct Drawing {
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
};
Drawing Draw() {
    ImDrawData* data = UiSystem::BuildDrawData();
    const ImDrawList* list = data->CmdLists[0];
    return {std::vector<ImDrawVert>(list->VtxBuffer.begin(), list->VtxBuffer.end()),
            std::vector<ImDrawIdx>(list->IdxBuffer.begin(), list->IdxBuffer.end())};
}

void ExpectSameVertices(const std::vector<ImDrawVert>& a, const std::vector<ImDrawVert>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].pos.x, b[i].pos.x, 0.001f) << i;
        EXPECT_NEAR(a[i].pos.y, b[i].pos.y, 0.001f) << i;
        EXPECT_EQ(a[i].uv.x, b[i].uv.x) << i;
        EXPECT_EQ(a[i].uv.y, b[i].uv.y) << i;
        EXPECT_EQ(a[i].col, b[i].col) << i;
    }
}

// A text drawn again after each change draws what a fresh text with the same changes draws:
// the glyphs kept from the last drawing never show through.
TEST_F(TextTest, DrawnGlyphsFollowEveryChangeAsAFreshTextDraws) {
    struct Step {
        const char* what;
        std::function<void(Text*)> change;
    } steps[] = {
        {"nothing changed", [](Text*) {}},
        {"other text", [](Text* x) { x->SetText("Shared task 12"); }},
        {"larger font", [](Text* x) { x->SetFontSize(32); }},
        {"italic", [](Text* x) { x->SetFontStyle(FontStyle::Italic); }},
        {"colour", [](Text* x) { x->SetColor(Color(0.2f, 0.6f, 1.0f, 1.0f)); }},
        {"fainter", [](Text* x) { x->SetColor(Color(0.2f, 0.6f, 1.0f, 0.8f)); }},
        {"tinted", [](Text* x) { x->CrossFadeColor(Color(1, 0.5f, 0.5f, 1), 0, true, true); }},
        {"moved",
         [](Text* x) {
             x->GetRectTransform()->SetAnchoredPosition({130, -40});
         }},
        {"scaled",
         [](Text* x) {
             x->GetRectTransform()->SetLocalScale({1.5f, 1.5f, 1});
         }},
        {"turned",
         [](Text* x) {
             x->GetRectTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
         }},
        {"faded by a group",
         [](Text* x) { x->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"rich colour", [](Text* x) { x->SetText("plain <color=#ff0000>red</color> again"); }},
        {"rich text off", [](Text* x) { x->SetRichText(false); }},
        {"narrower box",
         [](Text* x) {
             x->GetRectTransform()->SetSizeDelta({90, 300});
         }},
    };
    Text* t = Make("one two three", {400, 300});
    std::vector<std::function<void(Text*)>> applied;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<ImDrawVert> before = Drawn();
        step.change(t);
        applied.push_back(step.change);
        const Drawing drawing = Draw();
        const std::vector<ImDrawVert>& after = drawing.vertices;
        if (applied.size() > 1) {
            EXPECT_FALSE(after.size() == before.size() &&
                         std::equal(after.begin(), after.end(), before.begin(),
                                    [](const ImDrawVert& a, const ImDrawVert& b) {
                                        return a.pos.x == b.pos.x && a.pos.y == b.pos.y &&
                                               a.col == b.col;
                                    }));
        }
        t->GetGameObject()->SetActive(false);
        Text* fresh = Make("one two three", {400, 300});
        for (const auto& change : applied) change(fresh);
        const Drawing freshDrawing = Draw();
        ExpectSameVertices(after, freshDrawing.vertices);
        EXPECT_EQ(drawing.indices, freshDrawing.indices);
        Object::DestroyImmediate(fresh->GetGameObject());
        t->GetGameObject()->SetActive(true);
    }
}

// A text scrolled out of its mask draws nothing; scrolled back, even partly, it draws all its
// glyphs as a fresh text there does (the draw list clips them to the mask).
TEST_F(TextTest, ATextOutsideItsMaskDrawsNothingAndComesBackWhole) {
    RectTransform* mask = MakeRect(CanvasRect(), "Mask", {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0, 0}, {400, 100});
    mask->GetGameObject()->AddComponent<RectMask2D>();
    auto place = [&](Text* x, Vector2 at) {
        x->GetRectTransform()->SetParent(mask, false);
        x->GetRectTransform()->SetAnchoredPosition(at);
    };
    Text* t = Make("Shared task 12 of round 100", {380, 40});
    place(t, {0, 0});
    const size_t shown = Drawn().size();
    ASSERT_GT(shown, 0u);
    for (Vector2 out : {Vector2(0, 75), Vector2(0, -75), Vector2(400, 0), Vector2(-400, 0)}) {
        SCOPED_TRACE(out.x + out.y);
        t->GetRectTransform()->SetAnchoredPosition(out);
        EXPECT_TRUE(Drawn().empty());
    }
    for (Vector2 partly : {Vector2(0, 45), Vector2(0, -60), Vector2(-100, 0)}) {
        SCOPED_TRACE(partly.x + partly.y);
        t->GetRectTransform()->SetAnchoredPosition(partly);
        const std::vector<ImDrawVert> drawn = Drawn();
        EXPECT_EQ(drawn.size(), shown);
        t->GetGameObject()->SetActive(false);
        Text* fresh = Make("Shared task 12 of round 100", {380, 40});
        place(fresh, partly);
        ExpectSameVertices(drawn, Drawn());
        Object::DestroyImmediate(fresh->GetGameObject());
        t->GetGameObject()->SetActive(true);
    }
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = Make("Score", {200, 50});
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(8);
    t->SetResizeTextMaxSize(200);
    int size = t->CachedFontSize();
    EXPECT_GT(size, 20);
    EXPECT_LT(size, 200);
    EXPECT_LE(t->Layout().width, 200.01f);
    EXPECT_LE(t->Layout().height, 50.01f);
    t->GetRectTransform()->SetSizeDelta({400, 100});
    EXPECT_GT(t->CachedFontSize(), size);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    Text* t = Make("Hi", {300, 200});
    Rect r = t->GetRectTransform()->GetRect();
    t->SetAlignment(TextAnchor::UpperLeft);
    EXPECT_NEAR(t->Layout().lines[0].x, r.xMin(), 0.01f);
    EXPECT_NEAR(t->Layout().blockTop, r.yMax(), 0.01f);
    t->SetAlignment(TextAnchor::LowerRight);
    const auto& l = t->Layout();
    EXPECT_NEAR(l.lines[0].x + l.lines[0].width, r.xMax(), 0.01f);
    EXPECT_NEAR(l.blockTop - l.lines[0].height, r.yMin(), 0.01f);
    t->SetAlignment(TextAnchor::MiddleCenter);
    EXPECT_NEAR(t->Layout().blockTop - t->Layout().lines[0].height / 2, r.center().y, 0.01f);
}

}  // namespace
}  // namespace engine::ui::testing
