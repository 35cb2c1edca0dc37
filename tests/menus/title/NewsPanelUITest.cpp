// Information panels: the info panel starts hidden, and both fade after their input flags.
#include "menus/title/NewsPanelUI.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "game/startup/Properties.h"

namespace {

// Builds the two panels by hand and steps the harness clock to watch their canvas groups fade: the
// info panel from hidden to shown, the news panel from shown to hidden. Dismissing the news panel
// also clears the startup flag in the shared Properties, so that object is reset first.
TEST(NewsPanelUITest, InfoStartsHiddenAndBothFadeOverTheirTime) {
    engine::Harness harness;
    Properties::ResetForTests();
    Properties::instance->showNewsOnStartup = true;

    engine::GameObject* infoObject = engine::GameObject::Create<engine::ui::RectTransform>("Info");
    // Kept inactive until the canvas is assigned, so that whatever runs on activation already
    // finds the field set.
    infoObject->SetActive(false);
    auto* info = infoObject->AddComponent<InfoPanelUI>();
    info->canvas = infoObject->AddComponent<engine::ui::CanvasGroup>();
    infoObject->SetActive(true);
    EXPECT_EQ(info->canvas->Alpha(), 0.0f);
    EXPECT_FALSE(info->canvas->Interactable());

    engine::GameObject* newsObject = engine::GameObject::Create<engine::ui::RectTransform>("News");
    newsObject->SetActive(false);
    auto* news = newsObject->AddComponent<NewsPanelUI>();
    news->canvas = newsObject->AddComponent<engine::ui::CanvasGroup>();
    newsObject->SetActive(true);
    EXPECT_EQ(NewsPanelUI::instance.Get(), news);

    info->SetVisible(true);
    harness.StepSeconds(0.1f);
    EXPECT_GT(info->canvas->Alpha(), 0.3f);
    EXPECT_LT(info->canvas->Alpha(), 0.7f);
    // 0.1 s plus 0.15 s makes 0.25 s, by which time the alpha must sit exactly at its end value.
    harness.StepSeconds(0.15f);
    EXPECT_EQ(info->canvas->Alpha(), 1.0f);

    news->ButtonDismiss();
    // Clicks pass through at once, before any frame of the fade has been stepped.
    EXPECT_FALSE(news->canvas->BlocksRaycasts());
    EXPECT_FALSE(Properties::instance->showNewsOnStartup);
    harness.StepSeconds(0.25f);
    EXPECT_EQ(news->canvas->Alpha(), 0.0f);
}

}  // namespace
