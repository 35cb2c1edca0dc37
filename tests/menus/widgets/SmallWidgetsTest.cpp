// Small widgets: tab switcher, sliding switch, badge, slider steps, sort icon, layout fitters.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "menus/widgets/Badge.h"
#include "menus/widgets/ButtonToggleColor.h"
#include "menus/widgets/LayoutFitters.h"
#include "menus/widgets/SliderController.h"
#include "menus/widgets/Switcher.h"
#include "menus/widgets/VerticalTabSwitcher.h"

namespace {

using engine::GameObject;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;

// Builds each small widget by hand on a fresh canvas, drives it through its public calls and reads
// back the visible result. Widgets that animate are checked in stages: right after the call, part
// of the way through by stepping the harness clock, and after the motion has ended. The tab
// switcher needs more set-up, so it has a fixture derived from this one, while its anchor formula
// is tested without any scene.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = DefaultControls::CreateCanvas("Canvas"); }
    engine::Harness harness;
    GameObject* canvas = nullptr;
};

// Anchors count from the bottom and tabs from the top, so the centre is 1 - (index + 0.5) / count:
// tab 0 of 3 gives 1 - 0.5 / 3 = 5/6. A count of 0 must yield the middle, 0.5, and not divide by
// zero.
TEST(VerticalTabSwitcherAnchor, CentresOfTabPositions) {
    struct Case {
        int index, count;
        float expected;
    };
    for (Case c : std::vector<Case>{
             {0, 3, 5.0f / 6}, {1, 3, 0.5f}, {2, 3, 1.0f / 6}, {0, 1, 0.5f}, {0, 0, 0.5f}})
        EXPECT_NEAR(VerticalTabSwitcher::HighlightAnchor(c.index, c.count), c.expected, 1e-6f)
            << c.index << " of " << c.count;
}

class TabSwitcherTest : public WidgetTest {
protected:
    void SetUp() override {
        // The base set-up must come first, since the canvas it makes is the parent of everything
        // below.
        WidgetTest::SetUp();
        GameObject* root = GameObject::Create<RectTransform>("Tabs", canvas->GetTransform());
        // The root is inactive while the highlight and the button sets are assigned, so the
        // switcher first becomes active with all three tabs in place.
        root->SetActive(false);
        switcher = root->AddComponent<VerticalTabSwitcher>();
        GameObject* highlight = DefaultControls::CreateImage(root->GetTransform(), "Highlight");
        // The highlight moves over the tabs' area, so it is kept out of hit testing and cannot
        // take a click meant for a tab.
        highlight->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
        switcher->rectSelectionBackground = highlight->GetTransformAs<RectTransform>();
        for (int i = 0; i < 3; ++i) {
            GameObject* b = DefaultControls::CreateButton(root->GetTransform(),
                                                          "Tab" + std::to_string(i), "tab");
            // The tabs sit at 100, 0 and -100, so no two share a position and a click can tell
            // them apart.
            b->GetTransformAs<RectTransform>()->SetAnchoredPosition({0, 100.0f - 100.0f * i});
            VerticalTabSwitcher::ButtonSet set;
            set.button = b->GetComponent<engine::ui::Button>();
            set.graphics.emplace_back(b->GetComponentInChildren<engine::ui::Text>(true));
            switcher->textButtonSet.push_back(set);
        }
        root->SetActive(true);
    }
    float HighlightY() const { return switcher->rectSelectionBackground->AnchorMin().y; }
    // The cast holds because SetUp puts a Text in as the first graphic of each set.
    engine::ui::Text* Label(int i) const {
        return static_cast<engine::ui::Text*>(switcher->textButtonSet[size_t(i)].graphics[0].Get());
    }
    VerticalTabSwitcher* switcher = nullptr;
    std::vector<int> selected;
};

// The start tab is reported through the callback, coloured and highlighted with no frame stepped
// in between. Index() still reads 0 afterwards, so after Initialize the callback, not Index(),
// tells which tab was chosen.
TEST_F(TabSwitcherTest, InitializeSelectsAtOnceWithoutChangingIndex) {
    switcher->Initialize(
        3, [this](int i) { selected.push_back(i); }, 2);
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(switcher->Index(), 0);
    EXPECT_NEAR(HighlightY(), 1.0f / 6, 1e-6f);
    EXPECT_EQ(Label(2)->GetColor(), switcher->colorSelected);
    EXPECT_EQ(Label(0)->GetColor(), switcher->colorNotSelected);
}

// Index and colours change inside Select, while the highlight takes time to travel from 5/6 to
// 1/2. Selecting the current tab again is still reported; the leading 0 in the list comes from
// Initialize.
TEST_F(TabSwitcherTest, SelectSlidesRecoloursAndReportsEvenForTheSameTab) {
    switcher->Initialize(
        3, [this](int i) { selected.push_back(i); }, 0);
    switcher->Select(1);
    EXPECT_EQ(switcher->Index(), 1);
    EXPECT_EQ(Label(1)->GetColor(), switcher->colorSelected);
    harness.StepSeconds(0.1f);
    EXPECT_GT(HighlightY(), 0.5f);  // still sliding down from 5/6
    // The two steps add up to 0.4 seconds, by which time the slide must have ended.
    harness.StepSeconds(0.3f);
    EXPECT_NEAR(HighlightY(), 0.5f, 1e-5f);
    switcher->Select(1);
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 1}));
}

TEST_F(TabSwitcherTest, TabButtonsSelectTheirIndex) {
    switcher->Initialize(
        3, [this](int i) { selected.push_back(i); }, 0);
    // One frame runs before the click so that the freshly built interface has been through an
    // update.
    harness.Step();
    ASSERT_TRUE(engine::ui::UiTest::Click("Tab2"));
    EXPECT_EQ(switcher->Index(), 2);
    // Calling back() is valid here even if the click did nothing, because Initialize has already
    // reported tab 0.
    EXPECT_EQ(selected.back(), 2);
}

TEST_F(WidgetTest, BadgeZeroOnANewBadgeHidesItOnce) {
    GameObject* go = DefaultControls::CreateImage(canvas->GetTransform(), "Badge");
    auto* badge = go->AddComponent<Badge>();
    badge->textCounter = DefaultControls::CreateText(go->GetTransform(), "Count", "")
                             ->GetComponent<engine::ui::Text>();
    // A new badge does not count as already showing 0, so this first update must take effect: it
    // writes the text and hides the object.
    badge->UpdateBadgeCount(0);
    EXPECT_EQ(badge->textCounter->GetText(), "0");
    EXPECT_FALSE(go->ActiveSelf());
    // The object is shown again by hand so that a second hide would be noticed; the repeated 0
    // must return without touching it.
    go->SetActive(true);
    badge->UpdateBadgeCount(0, true);  // the same count changes nothing, forced or not
    EXPECT_TRUE(go->ActiveSelf());
    badge->UpdateBadgeCount(3);
    EXPECT_EQ(badge->textCounter->GetText(), "3");
    EXPECT_TRUE(go->ActiveSelf());
}

// A slide that always began at an end would make the knob jump when the direction is reversed
// midway. The test reverses it 0.1 seconds in and looks at the very next frame.
TEST_F(WidgetTest, SwitcherClickDuringASlideStartsFromWhereTheKnobIs) {
    GameObject* go = GameObject::Create<RectTransform>("Switch", canvas->GetTransform());
    go->SetActive(false);
    auto* sw = go->AddComponent<Switcher>();
    sw->imageSlider =
        DefaultControls::CreateImage(go->GetTransform(), "Knob")->GetComponent<engine::ui::Image>();
    go->SetActive(true);
    int right = 0;
    sw->onRightClicked.AddListener([&] { ++right; });
    sw->RightClicked();
    // The click is reported at once, before the knob has moved.
    EXPECT_EQ(right, 1);
    harness.StepSeconds(0.1f);
    float mid = sw->NormalizedPosition();
    // The knob must be strictly between the ends here, or the comparison after the reversal would
    // prove nothing.
    ASSERT_GT(mid, 0.2f);
    ASSERT_LT(mid, 1.0f);
    sw->LeftClicked();
    harness.Step();
    EXPECT_GT(sw->NormalizedPosition(), mid * 0.5f);  // no jump back to 0
    harness.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(sw->NormalizedPosition(), 0.0f);
    RectTransform* knob = sw->imageSlider->GetRectTransform();
    // Position 0 puts the knob's right anchor at the middle, so it covers no more than the left
    // half of the switch.
    EXPECT_FLOAT_EQ(knob->AnchorMax().x, 0.5f);
}

TEST_F(WidgetTest, SliderStepsClampToTheRange) {
    GameObject* go = DefaultControls::CreateSlider(canvas->GetTransform(), "Slider");
    auto* slider = go->GetComponent<engine::ui::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    // The value is set before the listener is added, so this change is not counted.
    slider->SetValue(9.5f);
    auto* steps = go->AddComponent<SliderController>();
    steps->slider = slider;
    int changes = 0;
    slider->OnValueChanged().AddListener([&](float) { ++changes; });
    steps->Plus();
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    // The slider already stands at its maximum, so this step changes nothing and raises no event.
    // The two counted changes are 9.5 to 10 and 10 to 7.5.
    steps->Plus();
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    // A custom scale sets the size of the step: 10 - 2.5 = 7.5.
    steps->customScale = 2.5f;
    steps->Minus();
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    EXPECT_EQ(changes, 2);
}

TEST_F(WidgetTest, SafeAreaMarginsFromPanelAnchors) {
    GameObject* go = GameObject::Create<RectTransform>("Safe", canvas->GetTransform());
    auto* rect = go->GetTransformAs<RectTransform>();
    rect->SetAnchors({0.1f, 0.0f}, {0.9f, 0.95f});
    // With both offsets at zero the rect covers exactly the share of the parent given by its
    // anchors. The margins are then 0.1 of the width on the left and 1 - 0.95 = 0.05 of the height
    // at the top.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    engine::Vector2 full = SafeAreaCanvasExtension::GetFullCanvasSize(rect);
    engine::Vector2 parent = rect->ParentSize();
    EXPECT_NEAR(full.x, parent.x, 0.01f);
    EXPECT_NEAR(full.y, parent.y, 0.01f);
    EXPECT_NEAR(SafeAreaCanvasExtension::GetSafeAreaSizeMin(rect).x, parent.x * 0.1f, 0.01f);
    EXPECT_NEAR(SafeAreaCanvasExtension::GetSafeAreaSizeMax(rect).y, parent.y * 0.05f, 0.01f);
}

TEST_F(WidgetTest, ToggleColourInstantOrFaded) {
    GameObject* go = DefaultControls::CreateButton(canvas->GetTransform(), "Toggle", "label");
    auto* toggle = go->AddComponent<ButtonToggleColor>();
    auto* label = go->GetComponentInChildren<engine::ui::Text>();
    const engine::Color on(0, 1, 0, 1), off(1, 0, 0, 1);
    // The colour for the off state comes first in the entry, then the one for on, then the
    // graphics they apply to.
    toggle->graphics.push_back({off, on, {engine::Ref<engine::ui::Graphic>(label)}});
    EXPECT_NE(toggle->Button(), nullptr);
    // The second argument asks for the change at once, without a fade.
    toggle->SetState(true, true);
    EXPECT_EQ(label->GetColor(), on);
    toggle->SetState(false, false);
    EXPECT_EQ(label->GetColor(), on);  // the fade starts next frame
    // At 0.15 seconds the colour must lie between the two ends; after 0.45 in all it must equal
    // the off colour exactly, not just come near it.
    harness.StepSeconds(0.15f);
    EXPECT_NE(label->GetColor(), on);
    EXPECT_NE(label->GetColor(), off);
    harness.StepSeconds(0.3f);
    EXPECT_EQ(label->GetColor(), off);
}

}  // namespace
