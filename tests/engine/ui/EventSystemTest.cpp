// Pointer clicks reach the top-most raycast target and never pass a blocking group.
#include "engine/ui/EventSystem.h"

#include "UiTestSupport.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTest.h"

namespace engine::ui::testing {
namespace {

class EventSystemTest : public UiFixture {
protected:
    // A button at the canvas centre counting its clicks.
    Button* MakeButton(Transform* parent, const std::string& name, int* clicks) {
        GameObject* go = DefaultControls::CreateButton(parent, name, name, {200, 100});
        auto* b = go->GetComponent<Button>();
        b->OnClick().AddListener([clicks] { ++*clicks; });
        return b;
    }
    // A full-screen image over everything created before it.
    GameObject* MakeOverlay(const std::string& name) {
        GameObject* go = GameObject::Create<RectTransform>(name, CanvasRect());
        RectOf(go)->Stretch();
        go->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.5f));
        return go;
    }
};

TEST_F(EventSystemTest, ClickGoesToTheTopMostTargetOnly) {
    int bottom = 0, top = 0;
    MakeButton(CanvasRect(), "Bottom", &bottom);
    MakeButton(CanvasRect(), "Top", &top);  // later sibling: drawn over Bottom
    ASSERT_TRUE(UiTest::Click("Top"));
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 0);

    // A canvas sorted higher covers a later one, whatever the creation order.
    int onTop = 0, under = 0;
    GameObject* high = DefaultControls::CreateCanvas("High", {1920, 1080}, 5);
    MakeButton(high->GetTransform(), "OnTop", &onTop);
    GameObject* low = DefaultControls::CreateCanvas("Low", {1920, 1080}, 1);
    MakeButton(low->GetTransform(), "Under", &under);
    ASSERT_TRUE(UiTest::Click("Under"));
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(under, 0);
    EXPECT_FALSE(UiTest::IsTopMostAtCenter("Under"));
}

TEST_F(EventSystemTest, GroupsDecideWhatIsHitAndWhatReacts) {
    int clicks = 0;
    MakeButton(CanvasRect(), "Play", &clicks);
    GameObject* overlay = MakeOverlay("Overlay");
    auto* group = overlay->AddComponent<CanvasGroup>();

    // Not interactable but blocking: the overlay takes the click and nothing reacts.
    group->SetInteractable(false);
    UiTest::Click("Play");
    EXPECT_EQ(clicks, 0);

    // Not blocking: the overlay is not hit at all and the button below gets the click.
    group->SetBlocksRaycasts(false);
    UiTest::Click("Play");
    EXPECT_EQ(clicks, 1);

    // A graphic that is not a raycast target never blocks.
    group->SetBlocksRaycasts(true);
    overlay->GetComponent<Image>()->SetRaycastTarget(false);
    UiTest::Click("Play");
    EXPECT_EQ(clicks, 2);

    // A button inside a non-interactable group is hit but does not fire.
    overlay->SetActive(false);
    GameObject* button = UiTest::Find("Play");
    button->AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_TRUE(UiTest::IsTopMostAtCenter("Play"));
    UiTest::Click("Play");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->GetComponent<Button>()->CurrentSelectionState(),
              Selectable::SelectionState::Disabled);
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressedButtonIsNoClick) {
    int clicks = 0;
    MakeButton(CanvasRect(), "Play", &clicks);
    Vector2 c = UiTest::CenterOf("Play");
    InputInjector::SetMousePresent(true);
    InputInjector::MouseMove(c);
    InputInjector::MouseButton(0, true);
    harness.Step();
    InputInjector::MouseMove({5, 5});
    InputInjector::MouseButton(0, false);
    harness.Step();
    EXPECT_EQ(clicks, 0);
    // Touches drive the same dispatch.
    InputInjector::TouchDown(3, c);
    harness.Step();
    InputInjector::TouchUp(3);
    harness.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AListenerThatDestroysItsButtonIsSafe) {
    int clicks = 0;
    Button* b = MakeButton(CanvasRect(), "Close", &clicks);
    GameObject* go = b->GetGameObject();
    b->OnClick().AddListener([go] { Object::DestroyImmediate(go); });
    UiTest::Click("Close");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UiTest::Find("Close"), nullptr);
    harness.StepFrames(2);
}

}  // namespace
}  // namespace engine::ui::testing
