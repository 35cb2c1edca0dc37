// The settings window woken ahead of its first opening: unseen throughout, closed again with
// every page's controls loaded from the record, and left open when a player opened it meanwhile.
#include "menus/settings/SettingsWarmUp.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "game/play/GameProfileData.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "menus/settings/SettingsPanel.h"
#include "menus/widgets/CanvasExtensions.h"
#include "scenes/settings/SettingsWindowBuilder.h"

namespace {

using engine::GameObject;

// Checks the component that wakes the settings window before a player first opens it. Build()
// makes a canvas with the closed window and the warm-up beside it, and the tests then step frames
// and watch the window's active state and its canvas group. One test leaves the warm-up alone and
// opens the window afterwards; the other opens it at different frames while the warm-up may still
// be running.
class SettingsWarmUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        GameProfileData::Data = GameProfileData::LoadFromAssets();
        GameProfileData::ResetCacheForTests();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        Build();
    }
    // A screen with the closed window and its warm-up, in place of the one before.
    void Build() {
        // Destroying the canvas takes the old window and its warm-up along, so no earlier warm-up
        // acts during the next round.
        if (canvas) engine::Object::DestroyImmediate(canvas);
        canvas = engine::ui::DefaultControls::CreateCanvas("Canvas");
        window = scenes::BuildSettingsWindow(canvas->GetTransform());
        group = window->GetComponent<engine::ui::CanvasGroup>();
        // The window is handed over before any frame is stepped, so the warm-up has it from its
        // first frame.
        canvas->AddComponent<SettingsWarmUp>()->window = window;
    }
    void TearDown() override {
        GameProfileData::Data.clear();
        GameProfileData::ResetCacheForTests();
    }
    // The way a menu opens it.
    void OpenWindow() {
        window->SetActive(true);
        CanvasExtensions::SetVisible(group, true);
    }
    // All three must hold: a group with zero alpha that still blocked raycasts would be invisible
    // yet swallow clicks.
    static bool Unseen(const engine::ui::CanvasGroup& g) {
        return g.Alpha() == 0 && !g.Interactable() && !g.BlocksRaycasts();
    }
    // Needs a living panel instance, so both tests assert that first.
    static void ExpectOnlyTheFirstPageAwake() {
        const SettingsPanel& panel = *SettingsPanel::instance;
        for (size_t i = 0; i < panel.windows.size(); ++i)
            EXPECT_EQ(panel.windows[i].panel->GetGameObject()->ActiveSelf(), i == 0) << i;
    }

    engine::Harness harness;
    GameObject* canvas = nullptr;
    GameObject* window = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
};

TEST_F(SettingsWarmUpTest, TheWindowWakesUnseenAndClosesWithEveryPageLoadedFromTheRecord) {
    Properties::instance->gameProfile = GameProfile::CoD;  // range 1..300
    // Written after the window was built but before the first step, while the window is still
    // closed and has read nothing.
    Properties::instance->sensitivity = 1000;
    bool woke = false;
    for (int frame = 0; frame < 8; ++frame) {
        harness.Step();
        // Collected over the frames, because the window is active for just part of them and closed
        // again at the end.
        woke = woke || window->ActiveSelf();
        EXPECT_TRUE(Unseen(*group)) << "frame " << frame;
    }
    EXPECT_TRUE(woke);
    EXPECT_FALSE(window->ActiveSelf()) << "closed again";
    ASSERT_TRUE(SettingsPanel::instance);
    EXPECT_FLOAT_EQ(Properties::instance->sensitivity, 300)
        << "the sensitivity page, never shown, read and clamped the record";

    // Opening after the warm-up must behave like a first opening: visible, on the first tab, with
    // the other pages asleep.
    OpenWindow();
    harness.Step();
    EXPECT_FALSE(Unseen(*group));
    EXPECT_EQ(SettingsPanel::instance->SelectedTab(), 0);
    ExpectOnlyTheFirstPageAwake();
}

TEST_F(SettingsWarmUpTest, AWindowOpenedMeanwhileStaysOpen) {
    // Covers an opening before the first frame and after one to four frames of warm-up. Even with
    // 4, the steps of frames 4 to 7 follow, in which a late close would show.
    for (int openedAt : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(openedAt);
        Build();
        for (int frame = 0; frame < 8; ++frame) {
            // Opened before the step, so the warm-up meets an already open window in that same
            // frame.
            if (frame == openedAt) OpenWindow();
            harness.Step();
        }
        EXPECT_TRUE(window->ActiveSelf());
        EXPECT_FALSE(Unseen(*group));
        ASSERT_TRUE(SettingsPanel::instance);
        ExpectOnlyTheFirstPageAwake();
    }
}

}  // namespace
