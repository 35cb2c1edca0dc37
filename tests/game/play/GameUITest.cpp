// Tests of the HUD in the "Play" scene: the countdown numbers, one press per frame, the texts,
// the zoom button, the pause panel, and the crosshair with its hit marker.
#include "game/play/GameUI.h"

#include <gtest/gtest.h>

#include "engine/l10n/Format.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "game/play/Crosshair.h"
#include "game/play/GameController.h"
#include "game/play/GameProfileData.h"
#include "game/play/MainCamera.h"
#include "game/results/RecordableGameState.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "tests/game/play/HudTestSupport.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using engine::ui::UiTest;
using State = GameController::GameState;

// Drives the HUD of a real "Play" scene by pressing its buttons and reading its texts, images and
// rectangles, and checks these against the controller, the camera, the time scale and the replay
// state. SetUp fixes the settings before the scene is registered, StartRun loads it and runs one
// frame, and PlayUntilGame taps through the countdown. Some HUD calls show at once while changed
// settings need another frame, so where a test steps matters. CrosshairTest reuses the fixture to
// check the crosshair's geometry and its hit marker.
class GameUITest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        GameButton::ResetForTests();
        Properties& p = Properties::ResetForTests();
        p.countDown = 3;
        p.hitEffect = true;
        p.showTime = p.showScore = p.showAccuracy = p.showFps = true;
        for (int i = 0; i < ButtonTypeLength; ++i) {
            p.buttonSize[i] = 200;
            p.buttonVisible[i] = true;
        }
        // The crosshair tests derive their expected sizes and offsets from these values, so a
        // change here means new numbers there.
        p.crosshairLength = 10;
        p.crosshairWidth = 2;
        p.outlineWidth = 1;
        p.crosshairDistance = 4;
        p.crosshairCenterSize = 3;
        p.crosshairAlpha = 100;
        RegisterPlaySceneWithHud();
    }
    void TearDown() override {
        // The time scale is global. A test that fails while paused would otherwise leave it at 0,
        // and game time would stand still in the next test.
        engine::Time::SetTimeScale(1);
        GameController::ResetStaticsForTests();
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        GameButton::ResetForTests();
    }

    // Passing replay metadata makes the run a replay. A second call in one test replaces the
    // scene, so pointers and references taken from the first one must be fetched again.
    void StartRun(bool endless = false, std::optional<ReplayMetadata> replay = std::nullopt) {
        GameController::SetGameInfo(std::make_shared<ScriptedTask>(), replay, endless);
        engine::SceneManager::LoadSceneImmediate("Play");
        harness.Step();
    }
    GameController& Gc() { return *GameController::instance.Get(); }
    GameUI& Ui() { return *GameUI::instance.Get(); }
    // The last step moves past the frame in which Game began, so the next press is the first of
    // its own frame and can reach the player.
    void PlayUntilGame() {
        PressButton(ButtonType::ShootLeft);
        ASSERT_TRUE(harness.StepUntil([&] { return Gc().CurrentGameState() == State::Game; }));
        harness.Step();
    }
    // The text object stays in the scene while hidden, so visibility is read from the component's
    // enabled flag and not from whether Find succeeds.
    static bool CountdownVisible() {
        auto* t = UiTest::Find("CountdownText")->GetComponent<engine::ui::Text>();
        return t->IsEnabled();
    }

    engine::Harness harness;
};

TEST_F(GameUITest, CountdownOfFiveShowsFiveFiveFourThreeTwoOne) {
    Properties::instance->countDown = 5;
    StartRun();
    EXPECT_TRUE(UiTest::Find("PreStart"));
    EXPECT_FALSE(CountdownVisible());

    std::vector<std::string> shown;
    int shows = Ui().CountDownShows();
    // Compares the show counter and not the text, so that the second "5" is noted although the
    // text has not changed.
    auto note = [&] {
        if (Ui().CountDownShows() == shows) return;
        shows = Ui().CountDownShows();
        shown.push_back(UiTest::TextOf("CountdownText"));
    };
    PressButton(ButtonType::ShootLeft);  // the tap on the start overlay
    note();
    EXPECT_FALSE(UiTest::Find("PreStart"));
    while (Gc().CurrentGameState() == State::CountDown) {
        PressButton(ButtonType::ShootRight, 1);  // taps during the countdown do nothing
        harness.Step();
        note();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "5", "4", "3", "2", "1"}));
    EXPECT_FALSE(CountdownVisible());
    EXPECT_EQ(Gc().ScoreManager().WeaponFireCount(), 0);
}

TEST_F(GameUITest, OnlyOnePressAFrameReachesThePlayer) {
    StartRun();
    PlayUntilGame();
    PressButton(ButtonType::ShootLeft, 0);
    PressButton(ButtonType::ShootRight, 1);
    EXPECT_EQ(Gc().ScoreManager().WeaponFireCount(), 1);
    // The limit of one press holds for a single frame, so a step is needed before the other button
    // can fire.
    harness.Step();
    PressButton(ButtonType::ShootRight, 1);
    EXPECT_EQ(Gc().ScoreManager().WeaponFireCount(), 2);
    EXPECT_FALSE(GameButton::IsFingerPressed(1));  // released again
}

TEST_F(GameUITest, TextsShowTheRunAndTheTimeNeverGoesBelowZero) {
    StartRun();
    EXPECT_EQ(UiTest::TextOf("TaskNameText"), "Scripted task");
    EXPECT_EQ(UiTest::TextOf("TimerText"), "60.00");
    // These calls are checked without a step in between, so no frame can write the run's own
    // values over them.
    Ui().UpdateTime(-2.5f);
    EXPECT_EQ(UiTest::TextOf("TimerText"), "0.00");
    Ui().UpdateScores(1250, 87.5f);
    EXPECT_EQ(UiTest::TextOf("ScoreText"), "1250");
    EXPECT_EQ(UiTest::TextOf("AccuracyText"), "87.50%");
    Ui().SetFps(59.999f);
    EXPECT_EQ(UiTest::TextOf("FpsText"), "60.00fps");

    // Hiding a panel sets its group's alpha to 0 in the next frame. The time panel is checked too,
    // to show that each setting affects its own panel.
    Properties::instance->showScore = false;
    harness.Step();
    EXPECT_EQ(UiTest::Find("ScorePanel")->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0);
    EXPECT_EQ(UiTest::Find("TimePanel")->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1);
}

TEST_F(GameUITest, EndlessRunsShowTheInfinitySignAndTheTimePlayed) {
    StartRun(true);
    harness.Step();
    EXPECT_TRUE(UiTest::Find("InfinityImage")->GetComponent<engine::ui::Image>()->IsEnabled());
    EXPECT_EQ(UiTest::TextOf("InfinitySign"), "\u221E");
    EXPECT_TRUE(UiTest::Find("TimerText")->GetComponent<engine::ui::Text>()->IsEnabled());
    EXPECT_EQ(UiTest::TextOf("TimerText"), "0.00");
    PlayUntilGame();
    harness.StepSeconds(2.0f);
    EXPECT_EQ(Gc().TimeLeft(), 60.0f);
    // In an endless run the timer shows the time played, counting up from 0.00, while TimeLeft
    // stays at 60.
    EXPECT_EQ(UiTest::TextOf("TimerText"), engine::Format("{0:f2}", Gc().TimePlayed()));
    EXPECT_GT(Gc().TimePlayed(), 1.9f);

    StartRun(false);  // a timed run has no infinity mark
    harness.Step();
    EXPECT_FALSE(UiTest::Find("InfinityImage"));
    EXPECT_EQ(UiTest::TextOf("TimerText"), "60.00");
}

TEST_F(GameUITest, ZoomButtonTogglesOrHoldsAndDoesNothingInReplay) {
    StartRun();
    MainCamera& cam = *MainCamera::instance.Get();
    GameButton& ads = *GameButton::Find(ButtonType::Ads);
    ads.PointerDown(2);
    EXPECT_TRUE(cam.Zoom());
    ads.PointerUp(2);  // toggle mode: releasing does nothing
    EXPECT_TRUE(cam.Zoom());
    // A full press flips the zoom once, on the way down, so this second press turns it off.
    PressButton(ButtonType::Ads, 2);
    EXPECT_FALSE(cam.Zoom());

    Properties::instance->holdToAds = true;
    ads.PointerDown(2);
    EXPECT_TRUE(cam.Zoom());
    ads.PointerUp(2);
    EXPECT_FALSE(cam.Zoom());

    // holdToAds is still on here, so a full press would end without zoom even if the button
    // worked. The PointerDown that follows is left held, and that is what proves the button does
    // nothing. The camera is fetched again because cam belongs to the replaced scene.
    StartRun(false, ReplayMetadata{});
    PressButton(ButtonType::Ads, 2);
    GameButton::Find(ButtonType::Ads)->PointerDown(2);
    EXPECT_FALSE(MainCamera::instance->Zoom());
}

TEST_F(GameUITest, SettingsButtonPausesAndResumeRunsAgain) {
    StartRun();
    PressButton(ButtonType::Settings, 5);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    auto* panel = UiTest::Find("PausePanel")->GetComponent<engine::ui::CanvasGroup>();
    EXPECT_EQ(panel->Alpha(), 1);
    EXPECT_TRUE(panel->BlocksRaycasts());
    // The run is still waiting for its first tap, so this also shows that the start overlay does
    // not cover the pause panel.
    EXPECT_TRUE(UiTest::IsTopMostAtCenter("ResumeButton"));
    ASSERT_TRUE(UiTest::Click("ResumeButton"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(panel->Alpha(), 0);
    EXPECT_FALSE(panel->BlocksRaycasts());
    EXPECT_EQ(Gc().CurrentGameState(), State::Wait);  // the resume click was not a shot
}

TEST_F(GameUITest, ButtonsFollowTheSavedLayout) {
    Properties::instance->buttonPosition[int(ButtonType::Ads)] = {-340, 600};
    Properties::instance->buttonSize[int(ButtonType::Ads)] = 150;
    Properties::instance->buttonVisible[int(ButtonType::Settings)] = false;
    StartRun();
    harness.Step();
    auto* ads = UiTest::Find("ButtonAds")->GetTransformAs<engine::ui::RectTransform>();
    EXPECT_EQ(ads->AnchoredPosition(), engine::Vector2(-340, 600));
    EXPECT_EQ(ads->SizeDelta(), engine::Vector2(150, 150));
    // A hidden button keeps its object and only its image is disabled, so Find still returns it.
    EXPECT_FALSE(UiTest::Find("ButtonSettings")->GetComponent<engine::ui::Image>()->IsEnabled());
}

class CrosshairTest : public GameUITest {
protected:
    static engine::ui::RectTransform* Rect(const char* path) {
        return UiTest::Find(path)->GetTransformAs<engine::ui::RectTransform>();
    }
    static float Alpha(const char* path) {
        return UiTest::Find(path)->GetComponent<engine::ui::Image>()->GetColor().a;
    }
};

TEST_F(CrosshairTest, ArmsAndCentreFollowTheSettings) {
    StartRun();
    harness.Step();
    // The offset 9 is the distance 4 plus half the length 10. The outline adds 1 in all to each
    // dimension, not 1 per side: 10 by 2 becomes 11 by 3, and the centre grows from 3 to 4. The
    // vertical arms swap the two dimensions.
    EXPECT_EQ(Rect("Crosshair/Arm0")->AnchoredPosition(), engine::Vector2(9, 0));
    EXPECT_EQ(Rect("Crosshair/Arm0")->SizeDelta(), engine::Vector2(11, 3));
    EXPECT_EQ(Rect("Crosshair/Arm0/Body")->SizeDelta(), engine::Vector2(10, 2));
    EXPECT_EQ(Rect("Crosshair/Arm1")->AnchoredPosition(), engine::Vector2(0, 9));
    EXPECT_EQ(Rect("Crosshair/Arm1")->SizeDelta(), engine::Vector2(3, 11));
    EXPECT_EQ(Rect("Crosshair/Arm3")->AnchoredPosition(), engine::Vector2(0, -9));
    EXPECT_EQ(Rect("Crosshair/Center")->SizeDelta(), engine::Vector2(4, 4));
    EXPECT_EQ(UiTest::Find("Crosshair/Center")->GetComponent<engine::ui::Image>()->GetSprite(),
              nullptr);

    // A size of 0 must remove the outline as well, or an arm of 1 by 3 would remain. The round
    // centre is told by its sprite, since the square one has none.
    Properties::instance->crosshairLength = 0;
    Properties::instance->crosshairCenterSize = 0;
    Properties::instance->crosshairCenterRound = true;
    harness.Step();
    for (const char* arm : {"Crosshair/Arm0", "Crosshair/Arm1", "Crosshair/Arm2", "Crosshair/Arm3"})
        EXPECT_EQ(Rect(arm)->SizeDelta(), engine::Vector2(0, 0)) << arm;
    EXPECT_EQ(Rect("Crosshair/Center")->SizeDelta(), engine::Vector2(0, 0));
    EXPECT_NE(UiTest::Find("Crosshair/Center")->GetComponent<engine::ui::Image>()->GetSprite(),
              nullptr);
}

TEST_F(CrosshairTest, HitMarkerSlidesInFadingInAndVanishesAfterTheEffectTime) {
    StartRun();
    Crosshair& crosshair = *UiTest::Find("Crosshair")->GetComponent<Crosshair>();
    harness.Step();
    EXPECT_EQ(Alpha("Crosshair/HitMarker0"), 0);

    Ui().HitEffect();
    EXPECT_EQ(Ui().HitEffectCount(), 1);
    EXPECT_TRUE(RecordableGameState::instance->GetBool(RecordableGameState::HIT));
    // 26 is the upper bound for the first frame. After that each frame must be closer in than the
    // one before, down to 15, and more opaque.
    float lastAlpha = 0, lastDistance = 26;
    // The frame count comes from the component's own effect time, and the loop stops one frame
    // short of it so that the marker is still visible at each check.
    const int frames = int(crosshair.hitEffectTime * 60);
    for (int i = 0; i < frames - 1; ++i) {
        harness.Step();
        float a = Alpha("Crosshair/HitMarker0");
        engine::Vector2 pos = Rect("Crosshair/HitMarker0")->AnchoredPosition();
        EXPECT_GT(a, lastAlpha);
        EXPECT_GE(pos.x, 15 - 1e-4);
        EXPECT_LT(pos.x, lastDistance);
        EXPECT_EQ(pos.x, pos.y);  // the first diagonal, (1, 1)
        lastAlpha = a;
        lastDistance = pos.x;
    }
    EXPECT_EQ(Rect("Crosshair/HitMarker3")->AnchoredPosition(),
              engine::Vector2(-lastDistance, -lastDistance));
    // With the loop's frames - 1 steps this makes frames + 1, just past the effect time.
    harness.StepFrames(2);
    for (const char* m : {"Crosshair/HitMarker0", "Crosshair/HitMarker1", "Crosshair/HitMarker2",
                          "Crosshair/HitMarker3"})
        EXPECT_EQ(Alpha(m), 0) << m;
}

TEST_F(CrosshairTest, WithTheHitEffectOffHitsShowNoMarkerAndLeaveTheReplayBitClear) {
    Properties::instance->hitEffect = false;
    StartRun();
    Ui().HitEffect();
    harness.Step();
    EXPECT_EQ(Alpha("Crosshair/HitMarker0"), 0);
    // The count stays at 0 too, so with the setting off the call is dropped as a whole and not
    // merely left undrawn.
    EXPECT_EQ(Ui().HitEffectCount(), 0);
    EXPECT_FALSE(RecordableGameState::instance->GetBool(RecordableGameState::HIT));
}

}  // namespace
