// Text layout: wrapping, truncation, best fit and alignment in the rectangle.
#include "engine/ui/Text.h"

#include <functional>
#include <vector>

#include "UiTestSupport.h"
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
