// Tests of the on-screen button layout editor: apply, cancel, reset to the default layout, and
// the working copy's look.
#include "game/play/ButtonLayoutUI.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/widgets/AnimatedToggle.h"
#include "game/play/LayoutButton.h"
#include "game/startup/Properties.h"
#include "scenes/hud/HudBuilder.h"

namespace {

using engine::Vector2;
using engine::ui::UiTest;

// Fixture that builds the editor on a fresh canvas over a known saved layout of four buttons.
// Every saved position and size differs from the default layout that the reset test expects, and
// the second button is hidden, so a test can tell saved, edited and default values apart.
class ButtonLayoutUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Properties& p = Properties::ResetForTests();
        p.buttonPosition = {Vector2{100, 100}, Vector2{-100, 100}, Vector2{-200, 200},
                            Vector2{-50, -50}};
        p.buttonSize = {250, 250, 120, 90};
        p.buttonVisible = {true, false, true, true};
        engine::GameObject* canvas = engine::ui::DefaultControls::CreateCanvas("SettingsCanvas");
        scenes::BuildButtonLayoutEditor(canvas->GetTransform());
        harness.Step();  // Start
        // Fetched and opened only after a frame has run, so the editor's Start is over before Open
        // reads the saved layout.
        editor = ButtonLayoutUI::instance.Get();
        editor->Open();
        harness.Step();
    }
    // The name must belong to an object in the built editor, because the found pointer is used
    // without a check.
    static LayoutButton* Button(const char* name) {
        return UiTest::Find(name)->GetComponent<LayoutButton>();
    }
    static engine::ui::Slider* SizeSlider() {
        return UiTest::Find("SizeSlider")->GetComponent<engine::ui::Slider>();
    }

    engine::Harness harness;
    ButtonLayoutUI* editor = nullptr;
};

TEST_F(ButtonLayoutUITest, OpenShowsTheSavedLayoutWithTheLeftShootButtonSelected) {
    EXPECT_EQ(UiTest::Find("ButtonLayout")->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(editor->SelectedButton(), ButtonType::ShootLeft);
    // The slider shows the size of the selected button, here the 250 saved for the left shoot
    // button.
    EXPECT_EQ(SizeSlider()->Value(), 250);
    EXPECT_EQ(Button("LayoutAds")->Position(), Vector2(-200, 200));
    // One number sets both sides: a size of 120 gives a 120 by 120 square.
    EXPECT_EQ(UiTest::Find("LayoutAds")->GetTransformAs<engine::ui::RectTransform>()->SizeDelta(),
              Vector2(120, 120));
    // A hidden button is drawn faint; only the selected one has its ring.
    EXPECT_FLOAT_EQ(
        UiTest::Find("LayoutShootRight")->GetComponent<engine::ui::Image>()->GetColor().a, 0.1f);
    EXPECT_FLOAT_EQ(
        UiTest::Find("LayoutShootLeft")->GetComponent<engine::ui::Image>()->GetColor().a, 0.5f);
    EXPECT_TRUE(UiTest::Find("LayoutShootLeft/Ring"));
    EXPECT_FALSE(UiTest::Find("LayoutAds/Ring"));
}

TEST_F(ButtonLayoutUITest, ApplyStoresPositionsSizesAndVisibility) {
    // The tap has to come first: the slider and ChangeButtonVisible name no button and act on the
    // selected one. The slider following to 120 confirms that the selection moved.
    Button("LayoutAds")->OnTap();
    EXPECT_EQ(SizeSlider()->Value(), 120);
    SizeSlider()->SetValue(180);
    editor->ChangeButtonVisible(false);
    Button("LayoutAds")->SetButtonPosition({-300, 350});
    harness.Step();
    EXPECT_TRUE(UiTest::Find("LayoutAds/Ring"));
    ASSERT_TRUE(UiTest::Click("ApplyButton"));

    const Properties& p = *Properties::instance;
    EXPECT_EQ(p.buttonPosition[int(ButtonType::Ads)], Vector2(-300, 350));
    EXPECT_EQ(p.buttonSize[int(ButtonType::Ads)], 180);
    EXPECT_FALSE(p.buttonVisible[int(ButtonType::Ads)]);
    EXPECT_EQ(p.buttonSize[int(ButtonType::ShootLeft)], 250);  // the others as they were
    // Applying also closes the editor, which shows as the whole group turning fully transparent.
    EXPECT_EQ(UiTest::Find("ButtonLayout")->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0);
}

TEST_F(ButtonLayoutUITest, CancelAfterEditingLeavesTheSavedLayoutUnchanged) {
    // Copied by value, since a reference to the singleton would follow any change and the
    // comparisons below could not fail.
    const Properties before = *Properties::instance;
    Vector2 start = UiTest::CenterOf("LayoutShootLeft");
    UiTest::Drag(start, start + Vector2(120, 60), 6);
    // Only the direction is checked against the starting (100, 100), not the distance covered.
    EXPECT_GT(Button("LayoutShootLeft")->Position().x, 100);  // dragged right and up
    EXPECT_GT(Button("LayoutShootLeft")->Position().y, 100);
    // Edits the left shoot button, so both its position and its size differ from the saved ones
    // when the edit is cancelled.
    SizeSlider()->SetValue(400);
    ASSERT_TRUE(UiTest::Click("CancelButton"));

    const Properties& p = *Properties::instance;
    // Whole arrays are compared, so a change to any button fails the test, not just one to the
    // dragged button.
    EXPECT_EQ(p.buttonPosition, before.buttonPosition);
    EXPECT_EQ(p.buttonSize, before.buttonSize);
    EXPECT_EQ(p.buttonVisible, before.buttonVisible);
    // Opening again starts from the saved layout.
    editor->Open();
    EXPECT_EQ(Button("LayoutShootLeft")->Position(), Vector2(100, 100));
    EXPECT_EQ(SizeSlider()->Value(), 250);
}

TEST_F(ButtonLayoutUITest, ResetThenApplyStoresTheDefaultLayout) {
    ASSERT_TRUE(UiTest::Click("ResetButton"));
    // Reset alone changes only the working copy.
    EXPECT_EQ(Properties::instance->buttonSize[0], 250);
    // Resetting refreshes the slider too: the selected button goes from its saved 250 to the
    // default 300.
    EXPECT_EQ(SizeSlider()->Value(), 300);
    ASSERT_TRUE(UiTest::Click("ApplyButton"));

    const Properties& p = *Properties::instance;
    // The default layout in ButtonType order, written out by hand; a change to the shipped
    // defaults has to be repeated here.
    const Vector2 positions[] = {{220, 560}, {-400, 300}, {-340, 600}, {-75, -75}};
    const float sizes[] = {300, 300, 150, 100};
    for (int i = 0; i < ButtonTypeLength; ++i) {
        EXPECT_EQ(p.buttonPosition[i], positions[i]) << i;
        EXPECT_EQ(p.buttonSize[i], sizes[i]) << i;
        // The fixture hides the second button, so this also shows that a reset makes hidden
        // buttons visible again.
        EXPECT_TRUE(p.buttonVisible[i]) << i;
    }
}

}  // namespace
