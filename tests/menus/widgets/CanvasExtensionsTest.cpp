// Panels: instant and faded visibility, and input blocked from the first frame of a fade-out.
#include "menus/widgets/CanvasExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UiTest.h"

namespace {

using engine::ui::CanvasGroup;
using engine::ui::DefaultControls;
using engine::ui::UiTest;

// Puts one button on a panel with a CanvasGroup and checks how SetVisible changes the group's
// alpha and input flags, with and without a duration. The click counter shows whether a tap really
// reached the button, which the flags alone would not prove. Fades advance only as the harness
// steps time, so a check made straight after a call sees the fade's first state.
class CanvasExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* canvas = DefaultControls::CreateCanvas("Canvas");
        engine::GameObject* panel = DefaultControls::CreatePanel(canvas->GetTransform(), "Panel");
        group = panel->AddComponent<CanvasGroup>();
        DefaultControls::CreateButton(panel->GetTransform(), "PanelButton", "Go")
            ->GetComponent<engine::ui::Button>()
            ->OnClick()
            .AddListener([this] { ++clicks; });
        harness.Step();
    }
    engine::Harness harness;
    CanvasGroup* group = nullptr;
    int clicks = 0;
};

TEST_F(CanvasExtensionsTest, InstantFormSetsAlphaAndBothFlags) {
    CanvasExtensions::SetVisible(group, false);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    CanvasExtensions::SetVisible(group, true);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
}

TEST_F(CanvasExtensionsTest, FadingOutPanelIgnoresTapsAtOnceButIsStillDrawn) {
    ASSERT_TRUE(UiTest::Click("PanelButton"));
    EXPECT_EQ(clicks, 1);

    CanvasExtensions::SetVisible(group, false, 0.3f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    // Click still reports success, since the button is present; the unchanged counter is what
    // shows that the tap was not delivered.
    ASSERT_TRUE(UiTest::Click("PanelButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(group->Alpha(), 0.0f);

    // Slightly longer than the 0.3 second fade, so it has surely ended.
    harness.StepSeconds(0.4f);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(CanvasExtensionsTest, FadingInPanelTakesInputAtOnceAndReachesFullAlpha) {
    CanvasExtensions::SetVisible(group, false);
    CanvasExtensions::SetVisible(group, true, 0.3f);
    ASSERT_TRUE(UiTest::Click("PanelButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(group->Alpha(), 1.0f);
    harness.StepSeconds(0.4f);
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(CanvasExtensionsTest, ANewCallReplacesARunningFade) {
    CanvasExtensions::SetVisible(group, false, 0.3f);
    // Stops a third of the way through the fade-out.
    harness.StepSeconds(0.1f);
    CanvasExtensions::SetVisible(group, true);
    // The old fade had 0.2 seconds left; had it kept running, it would have pulled alpha to 0
    // within this wait.
    harness.StepSeconds(0.4f);
    EXPECT_EQ(group->Alpha(), 1.0f);
}

}  // namespace
