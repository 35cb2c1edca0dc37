// The "Title" scene headless: rank and coins shown, missions drawn and renewed on a fake clock,
// the training panel opened and reopened, and the loading overlay's progress.
#include "scenes/title/TitleScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/AppPaths.h"
#include "engine/io/DateTime.h"
#include "engine/io/Files.h"
#include "engine/io/WallClock.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "menus/missions/CurrentMissions.h"
#include "menus/title/LoadingUI.h"
#include "menus/title/TitleUI.h"

namespace {

using engine::ui::UiTest;
using namespace std::chrono_literals;

// The scene loader the training screen runs: progress of the load as a percentage.
engine::Coroutine LoadWithOverlay(std::shared_ptr<engine::AsyncOperation> op) {
    // The instance is tested before each use because it becomes null once the next scene has
    // replaced the title.
    if (LoadingUI::instance) LoadingUI::instance->OpenWindow(LoadingUI::State::LoadingScene);
    while (!op->IsDone()) {
        // Loading counts as finished at 0.9, where it waits for activation. Dividing by 0.9 turns
        // 0.45 into 50 and 0.9 into 100, and the clamp keeps a final 1.0 from showing as 111.
        if (LoadingUI::instance)
            LoadingUI::instance->SetProgress(std::clamp(op->Progress() / 0.9f, 0.0f, 1.0f) *
                                             100.0f);
        // Gives the frame back to the engine; without it the loop would spin and the load could
        // not move on.
        co_await nullptr;
    }
}

// Runs the title scene on a fixed wall clock. Missions, results, properties and hooks are static
// and outlive a test, so SetUp puts them into a known state before the scene is registered; a test
// then changes what it needs and calls LoadTitle.
class TitleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::SetFixedForTests(start);
        engine::LocalizationSettings::SetSelectedLocale("en");
        GameHooks::ResetForTests();
        CurrentMissions::ResetForTests();
        ResultManager::ClearForTests();
        Properties::ResetForTests();
        Properties::instance->coinCount = 1234;
        Properties::instance->showRankOnTitle = true;
        // A static that the title scene reads on loading; a value left by an earlier test would
        // open a panel here.
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        RegisterTitleScene();
        // An empty scene that gives the loading test somewhere to go.
        engine::SceneManager::RegisterScene("Elsewhere", [] {});
    }
    void TearDown() override {
        CurrentMissions::ResetForTests();
        GameHooks::ResetForTests();
        // The reopen test stores a lambda that holds a reference to its own local counter, so it
        // must not outlive that test.
        TitleUI::onReopenTraining = nullptr;
        engine::WallClock::ResetForTests();
    }
    void LoadTitle() {
        engine::SceneManager::LoadSceneImmediate("Title");
        harness.StepSeconds(0.1f);  // a few fixed steps
    }
    // Null means the object was not found, which is also the case for a closed panel, so tests use
    // a null result to mean hidden.
    static engine::ui::CanvasGroup* Group(const char* name) {
        engine::GameObject* go = UiTest::Find(name);
        return go ? go->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    }
    // The offset counts from the fixed start and not from the previous call, so calls do not add
    // up.
    void SetClock(std::chrono::system_clock::duration later) {
        engine::WallClock::SetFixedForTests(start + later);
    }

    const std::chrono::system_clock::time_point start =
        std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    engine::Harness harness;
};

TEST_F(TitleSceneTest, ShowsTheRankAndTheCoins) {
    // The means 50.5, 60.25 and 70 sum to 180.75, which is 1807 points: tier 12 with 7 of 150. The
    // three labels below show the means without their fraction.
    for (float v : {50.5f, 50.5f, 50.5f}) ResultManager::AddRankValue(TaskType::Flicking, v);
    for (float v : {60.25f, 60.25f, 60.25f}) ResultManager::AddRankValue(TaskType::Tracking, v);
    for (float v : {70.0f, 70.0f, 70.0f}) ResultManager::AddRankValue(TaskType::Precision, v);
    LoadTitle();
    EXPECT_EQ(UiTest::TextOf("CoinCount"), "1234");
    EXPECT_EQ(UiTest::TextOf("GameTitle"), "Aim Trainer");
    EXPECT_EQ(UiTest::TextOf("RankFlicking"), "50");
    EXPECT_EQ(UiTest::TextOf("RankTracking"), "60");
    EXPECT_EQ(UiTest::TextOf("RankPrecision"), "70");
    EXPECT_EQ(UiTest::TextOf("RankValue"), "7 / 150");
    EXPECT_EQ(UiTest::TextOf("RankName"), "Diamond 1");
    EXPECT_EQ(UiTest::Find("RankRequirements/Caption"), nullptr);  // hidden once ranked

    // No reload or frame step follows, so the labels must change as soon as the locale does.
    ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("de"));
    EXPECT_EQ(UiTest::TextOf("RankName"), "Diamant 1");
    EXPECT_EQ(UiTest::TextOf("ButtonStore"), "Shop");
    engine::LocalizationSettings::SetSelectedLocale("en");
}

// The skins button's badge counts the new skins of the three kinds, and is not there at all
// (not even as "0" in the screen's first frames) while there are none.
TEST_F(TitleSceneTest, TheSkinsBadgeCountsNewSkinsAndShowsNoZero) {
    struct Case {
        int weapon, stage, target;
        const char* shown;  // null: no badge
    };
    // The second case spreads its new skins over two kinds, 1 + 2 + 0, so a badge that read just
    // one kind would not show 3.
    for (Case c : {Case{0, 0, 0, nullptr}, Case{1, 2, 0, "3"}}) {
        SCOPED_TRACE(c.weapon + c.stage + c.target);
        Properties::instance->badgeCountWeapon = c.weapon;
        Properties::instance->badgeCountStage = c.stage;
        Properties::instance->badgeCountTarget = c.target;
        // LoadTitle is not used because it steps several frames before returning, and a "0"
        // flashing up in those frames would go unseen.
        engine::SceneManager::LoadSceneImmediate("Title");
        for (int frame = 0; frame < 6; ++frame) {
            harness.Step();
            if (!c.shown) EXPECT_FALSE(UiTest::Find("WeaponBadge")) << "frame " << frame;
        }
        if (c.shown) EXPECT_EQ(UiTest::TextOf("WeaponBadge/Count"), c.shown);
    }
}

TEST_F(TitleSceneTest, UnrankedPlayerSeesTheRequirements) {
    // One value out of the three needed: the mean stays a dash and the line below counts 1 / 3,
    // while the types without values count from 0.
    ResultManager::AddRankValue(TaskType::Flicking, 80);
    LoadTitle();
    EXPECT_EQ(UiTest::TextOf("RankFlicking"), "-");
    EXPECT_EQ(UiTest::TextOf("SubRankFlicking"), "1 / 3");
    EXPECT_EQ(UiTest::TextOf("SubRankTracking"), "0 / 3");
    EXPECT_EQ(UiTest::TextOf("RankName"), "Unranked");
    EXPECT_EQ(UiTest::TextOf("RankValue"), "");
}

TEST_F(TitleSceneTest, MissionsAreDrawnAtStartAndRenewedAfterTwentyHours) {
    // A reset time of zero lies far more than twenty hours back, so loading the scene draws a new
    // set.
    Properties::instance->lastMissionReset = 0;  // never drawn
    LoadTitle();
    ASSERT_EQ(Properties::instance->currentMissions.size(), 3u);
    EXPECT_EQ(UiTest::TextOf("MissionTimer"), "New missions in 20:00:00");
    EXPECT_EQ(UiTest::TextOf("Mission0/Progress"),
              "0 / " + std::to_string(CurrentMissions::Get()[0]->progressCount));

    GameHooks::TriggerMissionProgress(MissionType::PlayTask);
    // The draw may pick any missions, so the first one's own type is triggered too; that makes its
    // progress rise whichever mission it is.
    GameHooks::TriggerMissionProgress(CurrentMissions::Get()[0]->progressType);
    // One second short of twenty hours: the old missions must stay and the timer must read
    // 00:00:01.
    SetClock(19h + 59min + 59s);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(UiTest::TextOf("MissionTimer"), "New missions in 00:00:01");
    EXPECT_GT(CurrentMissions::Get()[0]->currentProgress, 0);

    // The renewal happens one second late, yet the stored reset time is the present moment, so the
    // timer starts again from a full twenty hours and not from 19:59:59.
    SetClock(20h + 1s);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(engine::DateTime::FromBinary(Properties::instance->lastMissionReset),
              engine::DateTime::Now());
    ASSERT_EQ(CurrentMissions::Get().size(), 3u);
    for (Mission* m : CurrentMissions::Get()) EXPECT_EQ(m->currentProgress, 0);
    EXPECT_EQ(UiTest::TextOf("MissionTimer"), "New missions in 20:00:00");
}

TEST_F(TitleSceneTest, ARecordWithoutExactlyThreeMissionsIsRenewed) {
    // One below and one above the right number, so that both a short and an overfull record are
    // covered.
    for (size_t count : {size_t(2), size_t(4)}) {
        Mission m;
        m.missionDescription = "PlayTask";
        // 99 marks the stored missions; finding it after the load would mean that an old one was
        // kept.
        m.progressCount = 99;
        Properties::instance->currentMissions.assign(count, StoredJson{engine::ToJson(m)});
        // The reset time is the present, so the timer has not run out and the wrong count is the
        // only reason to renew.
        Properties::instance->lastMissionReset = engine::DateTime::Now().ToBinary();
        LoadTitle();
        ASSERT_EQ(Properties::instance->currentMissions.size(), 3u) << count;
        for (Mission* live : CurrentMissions::Get()) EXPECT_NE(live->progressCount, 99);
        EXPECT_EQ(UiTest::TextOf("MissionBadge/Count"), "3");
    }
}

TEST_F(TitleSceneTest, TrainingButtonOpensTheTrainingPanelAndCloseAllSaves) {
    LoadTitle();
    EXPECT_EQ(UiTest::Find("TrainingPanel"), nullptr);
    ASSERT_TRUE(UiTest::Click("ButtonTraining"));
    // Nothing is stepped after the click, so the panel must be fully visible and usable at once,
    // without a fade.
    engine::ui::CanvasGroup* training = Group("TrainingPanel");
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->Alpha(), 1.0f);
    EXPECT_TRUE(training->Interactable());

    ASSERT_TRUE(UiTest::Click("TrainingPanel/ButtonCloseTraining"));
    EXPECT_EQ(UiTest::Find("TrainingPanel"), nullptr);
    // Closing the panel is expected to leave the player's data on disk, not just in memory.
    EXPECT_TRUE(engine::Files::Exists(
        engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), "player.dat")));
}

TEST_F(TitleSceneTest, ComingBackFromARunReopensTheTrainingPanel) {
    int reopened = 0;
    LoadTitle();
    TitleUI::onReopenTraining = [&] { ++reopened; };
    // Stands for the state a finished run leaves behind. The next load must use it once and set it
    // back to None, or each later visit to the title would open the panel again.
    TitleUI::firstCanvas = TitleUI::TitleCanvasState::Training;
    LoadTitle();
    ASSERT_NE(Group("TrainingPanel"), nullptr);
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(TitleUI::firstCanvas, TitleUI::TitleCanvasState::None);
    LoadTitle();  // a later start (e.g. after a watched replay) opens nothing
    EXPECT_EQ(UiTest::Find("TrainingPanel"), nullptr);
}

TEST_F(TitleSceneTest, LoadingOverlayShowsTheLoadProgressAsAPercentage) {
    LoadTitle();
    ASSERT_TRUE(LoadingUI::instance);
    engine::ui::CanvasGroup* overlay = Group("LoadingOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Alpha(), 0.0f);
    EXPECT_FALSE(overlay->BlocksRaycasts());

    // Spreads the load over nine frames so that values between 0 and 100 can be sampled.
    engine::SceneManager::SetAsyncLoadFrames(9);
    auto op = engine::SceneManager::LoadSceneAsync("Elsewhere");
    op->allowSceneActivation = false;  // hold at 0.9 to see the full bar
    // The coroutine runs up to its first wait inside this call, which is why the overlay can be
    // checked below without a step.
    TitleUI::instance->StartCoroutine(LoadWithOverlay(op));
    EXPECT_EQ(overlay->Alpha(), 1.0f);
    EXPECT_TRUE(overlay->BlocksRaycasts());
    EXPECT_EQ(UiTest::TextOf("LoadingText"), "Loading task...");
    EXPECT_EQ(UiTest::TextOf("PleaseWaitText"), "This may take a while.");
    std::vector<float> seen;
    for (int frame = 0; frame < 20; ++frame) {
        // Sampled before the step, so the first value is the 0 set on opening. Twenty rounds
        // outlast the nine loading frames and end with the bar held at 100.
        seen.push_back(LoadingUI::instance->Progress());
        harness.Step();
    }
    // The setting is shared by later loads, so it is lowered again once the samples are taken.
    engine::SceneManager::SetAsyncLoadFrames(3);
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 100; }));
    EXPECT_FLOAT_EQ(LoadingUI::instance->Progress(), 100.0f);
    EXPECT_EQ(UiTest::TextOf("PercentText"), "100%");
    op->allowSceneActivation = true;
    // Letting the scene activate removes the title's objects, and the overlay's instance turning
    // null shows that this has happened.
    EXPECT_TRUE(harness.StepUntil([] { return !LoadingUI::instance; }, 10));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Elsewhere");
}

TEST(LoadingUITest, StatesPickTheirText) {
    engine::Harness harness;
    engine::LocalizationSettings::SetSelectedLocale("en");
    engine::GameObject* go = engine::GameObject::Create<engine::ui::RectTransform>("Overlay");
    go->SetActive(false);
    go->AddComponent<engine::ui::CanvasGroup>();
    auto* loading = go->AddComponent<LoadingUI>();
    // The only label assigned here, so opening the window has to work with the other fields left
    // unset.
    loading->textLoadingTask = engine::ui::DefaultControls::CreateText(go->GetTransform(), "T", "")
                                   ->GetComponent<engine::ui::Text>();
    go->SetActive(true);
    struct Case {
        LoadingUI::State state;
        const char* text;
    };
    for (Case c : {Case{LoadingUI::State::DownloadingTask, "Downloading task..."},
                   Case{LoadingUI::State::DownloadingPlaylist, "Downloading playlist..."}}) {
        // Moves the bar off zero first; otherwise the check for 0 after OpenWindow would pass even
        // if opening did not reset it.
        loading->SetProgress(40);
        loading->OpenWindow(c.state);
        EXPECT_EQ(loading->textLoadingTask->GetText(), c.text);
        EXPECT_EQ(loading->Progress(), 0.0f);
    }
    loading->CloseWindow();
    // Closing hides the overlay at once, with no frame stepped in between.
    EXPECT_EQ(go->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.0f);
}

}  // namespace
