// Layout groups: stacked rows with padding and spacing, expanded columns, grid cells.
#include "engine/ui/LayoutGroup.h"

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui::testing {
namespace {

// Lays out rows and cells inside a 400 x 300 panel and compares their rectangles with values
// worked out by hand. Tests configure a group, add children and then call UpdateLayout, since
// positions are read only after a layout pass. Results are turned into top-left coordinates with y
// down, which makes padding, spacing and row heights add up in reading order. The last test also
// sizes a label to its text with a fitter.
class LayoutGroupTest : public UiFixture {
protected:
    // A 400 x 300 panel whose bottom-left is the canvas's bottom-left.
    RectTransform* Panel() {
        return MakeRect(CanvasRect(), "Panel", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300});
    }
    // The size is set both on the rectangle and as the preferred size, so the row measures the
    // same whether the group controls it or leaves it alone.
    RectTransform* Row(RectTransform* parent, const std::string& name, float w, float h) {
        RectTransform* rt =
            MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, h});
        auto* le = rt->GetGameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(w);
        le->SetPreferredHeight(h);
        return rt;
    }
    // Rect relative to the panel's top-left, y down: x, top, width, height.
    static Rect FromTopLeft(RectTransform* rt) {
        // Corners run from bottom-left (0) to top-left (1) and top-right (2). The 300 is the
        // panel's height, so this holds only for a panel at the canvas's origin with one world
        // unit per canvas unit.
        auto c = rt->GetWorldCorners();
        return {c[1].x, 300 - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
    }
    static void Expect(Rect a, Rect b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
        EXPECT_NEAR(a.width, b.width, 0.01f);
        EXPECT_NEAR(a.height, b.height, 0.01f);
    }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksRowsWithPaddingAndSpacing) {
    RectTransform* panel = Panel();
    auto* group = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: rows start at x = 10, y = 20 and are 400 - 10 - 10 =
    // 380 wide.
    group->SetPadding({10, 10, 20, 5});
    group->SetSpacing(5);
    // Otherwise the spare height would be shared out and the rows would not keep their preferred
    // heights.
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Row(panel, "A", 100, 30);
    RectTransform* b = Row(panel, "B", 100, 50);
    RectTransform* hidden = Row(panel, "Hidden", 100, 70);
    hidden->GetGameObject()->SetActive(false);  // inactive rows take no space
    RectTransform* c = Row(panel, "C", 100, 40);
    UiSystem::UpdateLayout();
    Expect(FromTopLeft(a), {10, 20, 380, 30});
    // Each top is the previous top plus its height plus the spacing: 20 + 30 + 5 = 55, then 55 +
    // 50 + 5 = 110. The hidden row adds neither its height nor a second gap.
    Expect(FromTopLeft(b), {10, 55, 380, 50});
    Expect(FromTopLeft(c), {10, 110, 380, 40});
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(panel), 20 + 30 + 5 + 50 + 5 + 40 + 5, 0.01f);

    // Without control of heights, the rows keep their own heights and are aligned in the cell.
    group->SetChildControlHeight(false);
    group->SetChildControlWidth(false);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    b->SetSizeDelta({60, 50});
    UiSystem::UpdateLayout();
    // Centred in the 380 wide area inside the padding: 10 + (380 - 60) / 2 = 170. The top stays at
    // 55 because A is still 30 high.
    Expect(FromTopLeft(b), {170, 55, 60, 50});
}

TEST_F(LayoutGroupTest, HorizontalGroupShareSpareWidthWhenForcedToExpand) {
    RectTransform* panel = Panel();
    auto* group = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    RectTransform* a = Row(panel, "A", 50, 20);
    RectTransform* b = Row(panel, "B", 50, 20);
    RectTransform* c = Row(panel, "C", 50, 20);
    UiSystem::UpdateLayout();
    // 400 - 2 * 10 = 380 shared three ways.
    float w = 380.0f / 3.0f;
    // All three rows are also stretched to the panel's full height, since expanding is still on
    // for both axes.
    Expect(FromTopLeft(a), {0, 0, w, 300});
    Expect(FromTopLeft(b), {w + 10, 0, w, 300});
    Expect(FromTopLeft(c), {2 * (w + 10), 0, w, 300});

    // A flexible child takes all the spare width when nothing is forced to expand.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    b->GetGameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    UiSystem::UpdateLayout();
    Expect(FromTopLeft(a), {0, 0, 50, 20});
    // Three rows of 50 and two gaps of 10 use 170 of 400. The remaining 230 goes to B, giving 280,
    // so C starts at 60 + 280 + 10 = 350.
    Expect(FromTopLeft(b), {60, 0, 400 - 120, 20});
    Expect(FromTopLeft(c), {350, 0, 50, 20});
}

TEST_F(LayoutGroupTest, GridFillsRowsAndAFitterSizesToText) {
    RectTransform* panel = Panel();
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    RectTransform* cells[5];
    // The children prefer 1 x 1, so a 100 x 50 result can only come from the grid's cell size.
    for (int i = 0; i < 5; ++i) cells[i] = Row(panel, "Cell" + std::to_string(i), 1, 1);
    UiSystem::UpdateLayout();
    Expect(FromTopLeft(cells[2]), {220, 0, 100, 50});
    // Index 4 with three columns is column 1 of row 1: x = 100 + 10 = 110, y = 50 + 5 = 55.
    Expect(FromTopLeft(cells[4]), {110, 55, 100, 50});

    // Starts at 10 x 10, well below the sizes checked at the end, so the label passes only if the
    // fitter has resized it.
    RectTransform* label =
        MakeRect(CanvasRect(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetText("Hello");
    text->SetFontSize(40);
    auto* fitter = label->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    UiSystem::UpdateLayout();
    EXPECT_NEAR(label->GetRect().width, text->PreferredWidth(), 0.01f);
    EXPECT_GT(label->GetRect().width, 80);
    EXPECT_GT(label->GetRect().height, 40);
}

}  // namespace
}  // namespace engine::ui::testing
