// Escape and Enter as the desktop's back and confirm keys: dialogs first, then the panel shown
// last that the player can close.
#include "engine/ui/BackNavigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UiTest.h"

namespace engine::ui {
namespace {

// Plays the back and confirm keys through injected input and checks who answers them. The fixture
// installs the navigation, then tests register panels with it in the order they are shown; a
// closable panel hides itself and writes its name to a shared list when its close button is
// clicked. The order of that list is therefore the order in which Escape closed the panels. Alerts
// report the index of the chosen button instead, so a test can tell whether a key went to a dialog
// or to a panel.
class BackNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        BackNavigation::Install();
        canvas = DefaultControls::CreateCanvas("Canvas");
    }
    // One frame with the key down and one with it up, so pressing the same key twice gives two
    // separate presses and not one long hold.
    void Press(KeyCode key) {
        InputInjector::KeyDown(key);
        harness.Step();
        InputInjector::KeyUp(key);
        harness.Step();
    }
    // A shown panel; with a close button that hides it when `closable`.
    CanvasGroup* Panel(const std::string& name, bool closable) {
        GameObject* go = DefaultControls::CreatePanel(canvas->GetTransform(), name);
        auto* group = go->AddComponent<CanvasGroup>();
        if (closable) {
            GameObject* close = DefaultControls::CreateButton(go->GetTransform(), "ButtonClose", "X",
                                                              {80, 80});
            // The name is captured by value because the listener runs long after this call has
            // returned.
            close->GetComponent<Button>()->OnClick().AddListener([this, name] {
                closed.push_back(name);
                // Hides the object without calling PanelHidden, so the navigation has to pass over
                // an inactive panel by itself.
                UiTest::Find(name)->SetActive(false);
            });
        }
        BackNavigation::PanelShown(group);
        return group;
    }

    // Declared first, so it is constructed before SetUp runs and destroyed after the other
    // members.
    Harness harness;
    GameObject* canvas = nullptr;
    std::vector<std::string> closed;
};

TEST_F(BackNavigationTest, EscapeClosesThePanelsTopMostFirstAndSkipsThoseWithoutAClose) {
    Panel("Menu", false);
    Panel("Training", true);
    Panel("Settings", true);
    Press(KeyCode::Escape);
    Press(KeyCode::Escape);
    // Settings was shown last and goes first; the next Escape then reaches Training.
    EXPECT_EQ(closed, (std::vector<std::string>{"Settings", "Training"}));
    EXPECT_EQ(BackNavigation::TopPanel(), nullptr);
    Press(KeyCode::Escape);  // the menu has no close button: it stays
    EXPECT_TRUE(UiTest::Find("Menu")->ActiveInHierarchy());
    // With only the menu left there is nothing to close, and Back reports that by returning false.
    EXPECT_FALSE(BackNavigation::Back());
}

TEST_F(BackNavigationTest, AHiddenPanelIsNotClosedAgain) {
    CanvasGroup* training = Panel("Training", true);
    CanvasGroup* stats = Panel("Stats", true);
    // Stats stays active and is never reported as hidden; being transparent and letting raycasts
    // through is enough for TopPanel to fall back to Training.
    stats->SetAlpha(0);
    stats->SetBlocksRaycasts(false);
    EXPECT_EQ(BackNavigation::TopPanel(), training);
    BackNavigation::PanelHidden(training);
    EXPECT_EQ(BackNavigation::TopPanel(), nullptr);
}

TEST_F(BackNavigationTest, DialogsComeFirstEscapeAnswersTheLastButtonEnterTheFirst) {
    Panel("Training", true);
    std::vector<int> answers;
    auto record = [&answers](int i) { answers.push_back(i); };
    NativeAlert::Show("Delete", "Sure?", {"Yes", "No"}, record);
    Press(KeyCode::Escape);
    NativeAlert::Show("Delete", "Sure?", {"Yes", "No"}, record);
    Press(KeyCode::Return);
    NativeAlert::Show("Saved", "", {"OK"}, record);
    Press(KeyCode::Escape);
    // Escape picks "No", index 1, and Enter picks "Yes", index 0. With a single button the last is
    // also the first, so Escape gives 0.
    EXPECT_EQ(answers, (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(closed.empty()) << "each Escape went to a dialog";

    // A dialog without buttons keeps Escape and Enter to itself.
    NativeAlert::Show("Wait", "", {}, record);
    Press(KeyCode::Escape);
    Press(KeyCode::Return);
    EXPECT_EQ(NativeAlert::OpenCount(), 1);
    EXPECT_TRUE(closed.empty());
    // Once the dialog is gone, the same key reaches the panel that was waiting beneath it.
    NativeAlert::Dismiss();
    Press(KeyCode::Escape);
    EXPECT_EQ(closed, (std::vector<std::string>{"Training"}));
}

}  // namespace
}  // namespace engine::ui
