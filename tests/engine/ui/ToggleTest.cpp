// Toggle values and toggle groups: events from code, clicks and the group's one-on rule.
#include "engine/ui/Toggle.h"

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTest.h"

namespace engine::ui::testing {
namespace {

class ToggleTest : public UiFixture {
protected:
    Toggle* Make(const std::string& name, float y) {
        GameObject* go = DefaultControls::CreateToggle(CanvasRect(), name, name, {200, 40});
        RectOf(go)->SetAnchoredPosition({0, y});
        auto* t = go->GetComponent<Toggle>();
        t->SetIsOnWithoutNotify(false);
        t->OnValueChanged().AddListener(
            [this, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
        return t;
    }
    std::vector<std::string> log;
};

TEST_F(ToggleTest, CodeAndClicksFireTheEventButWithoutNotifyDoesNot) {
    Toggle* t = Make("Sound", 0);
    t->SetIsOn(true);
    t->SetIsOn(true);  // unchanged: no event
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->IsOn());
    UiTest::Click("Sound");
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"Sound+", "Sound+"}));
    // The check mark shows the value.
    EXPECT_FLOAT_EQ(t->CheckGraphic()->TintColor().a, 1.0f);
    t->SetIsOn(false);
    EXPECT_FLOAT_EQ(t->CheckGraphic()->TintColor().a, 0.0f);
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    GameObject* g = GameObject::Create<RectTransform>("Group", CanvasRect());
    auto* group = g->AddComponent<ToggleGroup>();
    Toggle* easy = Make("Easy", 100);
    Toggle* hard = Make("Hard", -100);
    easy->SetGroup(group);
    hard->SetGroup(group);
    easy->SetIsOn(true);
    log.clear();
    hard->SetIsOn(true);
    EXPECT_FALSE(easy->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"Easy-", "Hard+"}));
    // Clicking the one that is on does not turn the group off.
    UiTest::Click("Hard");
    EXPECT_TRUE(hard->IsOn());
    group->SetAllowSwitchOff(true);
    UiTest::Click("Hard");
    EXPECT_FALSE(hard->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
}  // namespace engine::ui::testing
