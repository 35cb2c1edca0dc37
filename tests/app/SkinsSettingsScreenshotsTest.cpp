// The settings window (each tab), the store and the skins screen in the window as a player sees
// them at 1280x720 and 1920x1080, the blur behind a title panel, and a run in a bought wall
// texture with the weapon firing. Each picture is copied to /tmp/screen-NAME-WxH.png for a look.
#include <gtest/gtest.h>

#include <string>

#include "app/GameBoot.h"
#include "engine/input/InputInjector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTest.h"
#include "game/play/MaterialManager.h"
#include "game/play/Player.h"
#include "game/play/Weapon.h"
#include "menus/settings/SettingsPanel.h"
#include "menus/skins/StoreUI.h"
#include "tests/app/GameTestSupport.h"

namespace {

using engine::ui::UiTest;

class SkinsSettingsScreenshotsTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        std::string why;
        if (!rig.OpenWindow(GetParam().first, GetParam().second, why))
            GTEST_SKIP() << "no offscreen window: " << why;
        app::RegisterAllScenes();
        ASSERT_NE(app::CreateStartupObjects(), nullptr);
    }
    std::shared_ptr<engine::Texture2D> Shoot(const std::string& name) {
        auto shot = rig.Shoot(name);
        if (shot) EXPECT_EQ(shot->Width(), GetParam().first) << name;
        return shot;
    }
    void OpenTitle() {
        engine::SceneManager::LoadSceneImmediate("Title");
        harness->StepSeconds(1.5f);
        ASSERT_TRUE(TitleUI::instance);
    }
    // Mean brightness of the pixels in a rectangle of the frame (bottom-left origin).
    static float Brightness(const engine::Texture2D& t, int x0, int y0, int w, int h) {
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                engine::Color c = t.GetPixel(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
            }
        return float(sum / double(w * h));
    }

    // Each labelled row of a settings page: the label's text fits its box and nothing else in
    // the row starts before the label's text ends.
    static void ExpectRowsReadable(const std::string& page) {
        engine::GameObject* root = UiTest::Find(page);
        ASSERT_TRUE(root) << page;
        engine::ui::UiSystem::UpdateLayout();
        int rows = 0;
        for (engine::Transform* row : root->GetTransform()->Children()) {
            engine::GameObject* go = row->GetGameObject();
            if (!go->ActiveInHierarchy() || !go->Name().ends_with("Row")) continue;
            engine::Transform* labelObject = row->Find("Label");
            ASSERT_TRUE(labelObject) << go->Name();
            auto* label = labelObject->GetGameObject()->GetComponent<engine::ui::Text>();
            auto* labelRect =
                labelObject->GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
            const float scale = labelRect->WorldRect().width / labelRect->GetRect().width;
            EXPECT_LE(label->PreferredWidth(), labelRect->GetRect().width) << go->Name();
            const float textEnd = labelRect->WorldRect().xMin() + label->PreferredWidth() * scale;
            for (engine::Transform* part : row->Children()) {
                if (part == labelObject || !part->GetGameObject()->ActiveInHierarchy()) continue;
                auto* r = part->GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
                float start = r->WorldRect().xMin();
                // A right-aligned note beside the label starts where its own text starts.
                if (auto* note = part->GetGameObject()->GetComponent<engine::ui::Text>())
                    start = r->WorldRect().xMax() - note->PreferredWidth() * scale;
                EXPECT_GE(start, textEnd) << go->Name() << " / " << part->GetGameObject()->Name();
            }
            ++rows;
        }
        EXPECT_GT(rows, 0) << page;
    }

    void Click() {
        engine::InputInjector::MouseButton(0, true);
        harness->Step();
        engine::InputInjector::MouseButton(0, false);
        harness->Step();
    }

    game_test::GameRig rig{1.0f / 20.0f};
    engine::Harness* harness = rig.harness.get();
};

TEST_P(SkinsSettingsScreenshotsTest, SettingsTabsStoreAndSkinsAreDrawn) {
    Properties::instance->coinCount = 450;
    OpenTitle();
    if (HasFatalFailure()) return;
    EXPECT_GT(engine::RenderSystem::LastFrameStats().blurAmount, 0.9f) << "menu shown: blurred";
    ASSERT_TRUE(Shoot("title-blur"));

    ASSERT_TRUE(UiTest::Click("ButtonSettings"));  // the first opening shows the window
    ASSERT_TRUE(Shoot("settings-opened"));         // in its first frame
    harness->StepSeconds(0.3f);
    ASSERT_TRUE(SettingsPanel::instance);
    for (const char* tab : {"General", "Sensitivity", "Crosshair", "Audio", "Graphics"}) {
        EXPECT_TRUE(UiTest::Click(std::string("Tab") + tab)) << tab;
        harness->StepSeconds(0.1f);
        EXPECT_EQ(UiTest::DisplayedTextOf(std::string("Tab") + tab), tab);
        ExpectRowsReadable(std::string("Page") + tab);
        ASSERT_TRUE(Shoot(std::string("settings-") + tab));
    }
    // The Graphics tab is open: blur switched off, the title behind the menu is sharp.
    ASSERT_TRUE(Properties::instance->blurTitle);
    EXPECT_TRUE(UiTest::Click("toggleBlurTitle"));
    EXPECT_FALSE(Properties::instance->blurTitle);
    EXPECT_TRUE(UiTest::Click("ButtonCloseSettings"));
    harness->StepSeconds(0.3f);
    EXPECT_EQ(engine::RenderSystem::LastFrameStats().blurAmount, 0.0f) << "blur off: sharp";
    ASSERT_TRUE(Shoot("title-no-blur"));

    ASSERT_TRUE(UiTest::Click("ButtonStore"));
    harness->StepSeconds(0.3f);
    ASSERT_TRUE(StoreUI::instance);
    EXPECT_TRUE(UiTest::Click("StoreTabStageTextures"));
    harness->StepSeconds(0.1f);
    ASSERT_TRUE(Shoot("store"));
    EXPECT_TRUE(UiTest::Click("Tile_stage_brick"));
    harness->StepSeconds(0.2f);
    EXPECT_EQ(UiTest::DisplayedTextOf("PurchaseItemName"), "Brick");
    ASSERT_TRUE(Shoot("store-purchase"));
    EXPECT_TRUE(UiTest::Click("PurchaseButton"));
    harness->StepSeconds(0.2f);
    EXPECT_TRUE(Properties::instance->IsCoinProductPurchased("stage_brick"));
    EXPECT_EQ(Properties::instance->coinCount, 50);
    EXPECT_TRUE(UiTest::Click("ButtonCloseStore"));
    harness->StepSeconds(0.3f);

    ASSERT_TRUE(UiTest::Click("ButtonSkins"));
    harness->StepSeconds(1.5f);  // the sample target rises into view
    EXPECT_TRUE(UiTest::Click("SkinsTabStage"));
    harness->StepSeconds(0.1f);
    EXPECT_TRUE(UiTest::Click("stageTexture/Next"));
    harness->StepSeconds(0.2f);
    EXPECT_EQ(Properties::instance->stageTexture, StageTexture::Brick);
    EXPECT_LT(TitleUI::instance->BlurValue(), 0.1f) << "the skins panel clears the blur";
    ASSERT_TRUE(Shoot("skins"));
    EXPECT_TRUE(UiTest::Click("ButtonCloseSkins"));
    harness->StepSeconds(0.3f);

    // The next run is in the bought texture.
    ASSERT_TRUE(app::StartRankedTask("Reflex", true));
    harness->StepFrames(3);
    EXPECT_EQ(MaterialManager::wallTexture, StageTexture::Brick);
}

TEST_P(SkinsSettingsScreenshotsTest, ARunShowsTheBoughtWallTextureAndTheWeaponFiring) {
    Properties::instance->purchasedCoinProduct = {"stage_brick"};
    Properties::instance->stageTexture = StageTexture::Brick;
    Properties::instance->countDown = 0;
    ASSERT_TRUE(app::StartRankedTask("Reflex", false));
    ASSERT_TRUE(harness->StepUntil([] { return bool(GameController::instance); }, 30));
    harness->StepSeconds(0.5f);
    EXPECT_EQ(MaterialManager::wallTexture, StageTexture::Brick);
    Player* player = Player::instance.Get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetWeapon(), nullptr);
    // The first click leaves the start overlay; the next one fires.
    Click();
    ASSERT_TRUE(harness->StepUntil(
        [] {
            return GameController::instance->CurrentGameState() == GameController::GameState::Game;
        },
        300));
    engine::InputInjector::MouseRelative({0, -300});  // aim low: the shot misses every target
    harness->Step();
    engine::InputInjector::MouseButton(0, true);
    auto shot = Shoot("run-weapon");  // the frame of the shot: the flash lasts 70 ms
    engine::InputInjector::MouseButton(0, false);
    EXPECT_EQ(GameController::instance->ScoreManager().WeaponFireCount(), 1);
    auto* burst = player->GetWeapon()->particle->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(burst->IsAlive());
    ASSERT_TRUE(shot);
    // The gun sits low right of the view: darker than the arena around it.
    const int w = shot->Width(), h = shot->Height();
    EXPECT_LT(Brightness(*shot, w * 62 / 100, h * 8 / 100, w / 20, h / 10),
              Brightness(*shot, w * 20 / 100, h * 8 / 100, w / 20, h / 10));

    // The pause menu's Settings button opens the window over the run.
    engine::InputInjector::KeyDown(engine::KeyCode::Escape);
    harness->Step();
    engine::InputInjector::KeyUp(engine::KeyCode::Escape);
    harness->Step();
    ASSERT_TRUE(UiTest::Click("PauseSettingsButton"));
    ASSERT_TRUE(UiTest::Find("SettingsWindow"));
    ASSERT_TRUE(Shoot("run-pause-settings"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SkinsSettingsScreenshotsTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}));

}  // namespace
