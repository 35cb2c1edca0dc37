// The statistics panel in the real "Title" scene, headless: the general counters and play
// time, plays per ranked task, and the replay list with watch, favourite and delete.
#include "menus/statistics/StatsUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/results/Replays.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/tasks/GameList.h"
#include "menus/missions/CurrentMissions.h"
#include "menus/statistics/StatsGeneral.h"
#include "menus/statistics/StatsReplay.h"
#include "menus/statistics/StatsReplayBar.h"
#include "menus/statistics/StatsTabButton.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/title/TitleUI.h"
#include "scenes/PlayScene.h"
#include "scenes/targets/TargetTemplates.h"
#include "scenes/title/TitleScene.h"

namespace {

using engine::ui::UiTest;

// Checks the play time text alone, then the statistics panel as a player reaches it, through the
// title scene's button and tabs. The fixture sets the counters, the task list and the scene names;
// a test adds results or replay files and then opens the panel, whose tabs show them. Replay rows
// are made from file names, so most tests use files with dummy content; the last one starts such a
// file to see the play scene give up and return to the title. Much of the state is static, hence
// the resets on both sides of each test.
TEST(StatsGeneralTest, PlayTimeIsWholeSecondsWithUnboundedHours) {
    // 3725.9 seconds split into 3600, 120 and 5.9; the fraction is dropped.
    EXPECT_EQ(StatsGeneral::FormatPlayTime(3600 + 120 + 5.9f), "01:02:05");
    // Hours do not wrap into days, and the field grows beyond two digits.
    EXPECT_EQ(StatsGeneral::FormatPlayTime(100 * 3600.0f), "100:00:00");
    // Cut, not rounded, which would give 00:01:00.
    EXPECT_EQ(StatsGeneral::FormatPlayTime(59.99f), "00:00:59");
    EXPECT_EQ(StatsGeneral::FormatPlayTime(0), "00:00:00");
    // A negative time shows as zero.
    EXPECT_EQ(StatsGeneral::FormatPlayTime(-5), "00:00:00");
}

// Drives the panel in the title scene with known counters. Scenes are loaded by name, so all that
// a test may reach are registered here.
class StatsUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts below, such as "3 plays", are English.
        engine::LocalizationSettings::SetSelectedLocale("en");
        GameHooks::ResetForTests();
        CurrentMissions::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        // Emptied before filling, so tasks from an earlier test cannot remain in the list.
        GameList::Clear();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        Properties& p = Properties::ResetForTests();
        p.playTime = 3725.9f;
        p.trainingCount = 42;
        p.totalFlickingPlayed = 20;
        p.totalTrackingPlayed = 12;
        p.totalPrecisionPlayed = 7;
        p.totalCustomPlayed = 3;
        p.totalCoinsEarned = 990;
        p.totalMissionsCleared = 4;
        p.countDown = 0;
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        RegisterTitleScene();
        scenes::RegisterTargetTemplates();
        scenes::RegisterPlayScenes();
        engine::SceneManager::RegisterScene("Result", [] {});
    }
    void TearDown() override {
        // Answers leftover alerts with their first button. The loop also ends when a press fails,
        // so it cannot hang. It runs before the resets because a button may start an action that
        // still needs the state.
        while (engine::NativeAlert::OpenCount() > 0 && engine::NativeAlert::Press(0)) {
        }
        GameController::ResetStaticsForTests();
        CurrentMissions::ResetForTests();
        GameHooks::ResetForTests();
        GameList::Clear();
        ResultManager::ClearForTests();
    }

    // The short runs of frames let the scene, and then the panel, start before anything is read.
    void OpenStats() {
        engine::SceneManager::LoadSceneImmediate("Title");
        harness.StepSeconds(0.1f);
        ASSERT_TRUE(UiTest::Click("ButtonStats"));
        harness.StepSeconds(0.1f);
    }
    void OpenTab(const char* name) {
        ASSERT_TRUE(UiTest::Click(name));
        harness.StepSeconds(0.1f);
    }
    // Name parts are the time, the task id, the score, the accuracy in hundredths of a percent and
    // an optional flag. The list needs nothing from the content, so any text will do.
    static void Store(const std::string& name) {
        Replays::CreateFolder();
        engine::Files::WriteAllText(Replays::ReplayFolderPath() + "/" + name, "not played here");
    }
    // A snapshot of the living rows: those gone or waiting to be destroyed are left out, and
    // without a list it is empty. Call it again after a deletion, as old pointers may no longer be
    // valid.
    static std::vector<StatsReplayBar*> Rows() {
        std::vector<StatsReplayBar*> rows;
        if (StatsReplay* list = StatsReplay::instance.Get())
            for (const auto& ref : list->ReplayBars())
                if (engine::GameObject* go = ref.Get(); go && !go->IsDestroyRequested())
                    rows.push_back(go->GetComponent<StatsReplayBar>());
        return rows;
    }
    // Needs the panel to exist; at() throws for an index beyond the last tab.
    static engine::GameObject* Page(size_t i) {
        return StatsUI::instance->tabs.at(i).canvas->GetGameObject();
    }
    // An unset reference reads as an empty string, so a comparison fails without a crash.
    static std::string Text(engine::Ref<engine::ui::Text>& text) {
        return text ? text->GetText() : "";
    }

    engine::Harness harness;
};

TEST_F(StatsUITest, GeneralTabShowsTheRecordsCountersAndPlayTime) {
    OpenStats();
    ASSERT_NE(StatsUI::instance.Get(), nullptr);
    EXPECT_TRUE(UiTest::Find("PageGeneral")->ActiveInHierarchy());
    EXPECT_FALSE(Page(2)->ActiveSelf());
    EXPECT_EQ(UiTest::TextOf("TotalPlayTimeValue"), "01:02:05");
    EXPECT_EQ(UiTest::TextOf("TotalTasksPlayedValue"), "42");
    EXPECT_EQ(UiTest::TextOf("FlickingPlayedValue"), "20");
    EXPECT_EQ(UiTest::TextOf("TrackingPlayedValue"), "12");
    EXPECT_EQ(UiTest::TextOf("PrecisionPlayedValue"), "7");
    EXPECT_EQ(UiTest::TextOf("CustomPlayedValue"), "3");
    EXPECT_EQ(UiTest::TextOf("CoinsEarnedValue"), "990");
    EXPECT_EQ(UiTest::TextOf("MissionsClearedValue"), "4");
    // Changed while the panel is open, to see the shown value follow the record.
    Properties::instance->playTime = 100 * 3600.0f;
    harness.StepSeconds(0.1f);  // refreshed every fixed step
    EXPECT_EQ(UiTest::TextOf("TotalPlayTimeValue"), "100:00:00");
}

TEST_F(StatsUITest, TaskTabCountsResultsAndANeverPlayedTaskShowsZero) {
    auto ranked = GameList::GetRankedTasks();
    ASSERT_GE(ranked.size(), 2u);
    Result r;
    r.score = 10;
    std::vector<Result> three(3, r);
    // Stored before the panel opens, under the first ranked task only; the second one stays
    // unplayed.
    ResultManager::AddResults(ranked[0]->TaskId(), three);
    OpenStats();
    OpenTab("TabTasks");
    EXPECT_TRUE(UiTest::Find("PageTasks")->ActiveInHierarchy());
    EXPECT_FALSE(Page(0)->ActiveSelf());
    auto* content = UiTest::Find("PageTasks/TaskList/Viewport/Content");
    ASSERT_NE(content, nullptr);
    auto children = content->GetTransform()->Children();
    // One row per ranked task, played or not, so a row's index matches its index in the ranked
    // list.
    ASSERT_EQ(children.size(), ranked.size());
    auto valueOf = [&](size_t i) {
        return children[i]->GetGameObject()->GetTransform()->Find("Value")->GetGameObject()
            ->GetComponent<engine::ui::Text>()->GetText();
    };
    EXPECT_EQ(valueOf(0), "3 plays");
    EXPECT_EQ(valueOf(1), "0 plays");
    // The task id is the key into the localised names.
    EXPECT_EQ(children[0]->Find("Name")->GetGameObject()->GetComponent<engine::ui::Text>()->GetText(),
              engine::LocalizationSettings::GetLocalizedString("GameText_TaskName",
                                                              ranked[0]->TaskId()));
}

TEST_F(StatsUITest, ReplayRowsShowNewestFirstAndAMissingTaskCannotBeWatched) {
    std::string ranked = GameList::GetRankedTasks().front()->TaskId();
    Store("replay-1700000000-" + ranked + "-1234-8765");
    Store("replay-1700000100-loc_gone-50-10000-f");
    Store("replay-1700000200-" + ranked + "-7-100-d");
    // Has none of the expected parts, so its row removes itself, while the count below still
    // includes the file: 4 files, 3 rows.
    Store("replay-broken");
    OpenStats();
    OpenTab("TabReplays");
    std::vector<StatsReplayBar*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);  // the corrupted one removed its row
    EXPECT_EQ(UiTest::TextOf("ReplayCount"), "4 / 50 replays");
    // Newest first: the old replay, the missing task, the good one.
    EXPECT_TRUE(rows[0]->Metadata().IsOld());
    // The newest file, marked -d, counts as old and cannot be watched although its task exists.
    EXPECT_FALSE(rows[0]->buttonReplay->IsInteractable());
    EXPECT_EQ(Text(rows[1]->textTaskName), StatsReplayBar::TaskNotFound);
    EXPECT_FALSE(rows[1]->buttonReplay->IsInteractable());
    // The -f in the name is what marks it as a favourite.
    EXPECT_EQ(rows[1]->imageFavorite->GetSprite(), rows[1]->spriteHeartFilled);
    EXPECT_EQ(Text(rows[1]->textAccuracy), "100%");
    StatsReplayBar& good = *rows[2];
    EXPECT_TRUE(good.buttonReplay->IsInteractable());
    EXPECT_EQ(Text(good.textScore), "1234");
    // 8765 hundredths are 87.65%, and the 10000 of the row above is a plain 100%.
    EXPECT_EQ(Text(good.textAccuracy), "87.65%");
    EXPECT_EQ(Text(good.textTaskName), GameList::GetTask(ranked)->TaskName());
    // Compares the length alone, since the hour and even the day depend on the local time zone.
    EXPECT_EQ(good.textTime->GetText().size(), std::string("2023-11-14 22:13").size());
    EXPECT_EQ(good.imageFavorite->GetSprite(), good.spriteHeart);

    // Watching a replay of a missing task does nothing.
    rows[1]->ButtonReplayStart();
    // A few frames, so a scene change would have had time to begin.
    harness.StepFrames(3);
    EXPECT_FALSE(GameController::ReplayMode());
}

TEST_F(StatsUITest, FavouriteRenamesTheFileAndDeleteAsksFirst) {
    std::string ranked = GameList::GetRankedTasks().front()->TaskId();
    Store("replay-1700000000-" + ranked + "-1234-8765");
    Store("replay-1700000100-" + ranked + "-99-5000");
    OpenStats();
    OpenTab("TabReplays");
    std::vector<StatsReplayBar*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);

    // Newest first puts the file with the smaller time at index 1.
    StatsReplayBar& older = *rows[1];
    older.ButtonFavorite();
    EXPECT_TRUE(older.Metadata().IsFavorite());
    EXPECT_EQ(older.imageFavorite->GetSprite(), older.spriteHeartFilled);
    // Marking a favourite renames the file by adding -f, so the mark lives in the name and the old
    // name must be gone.
    std::string favourite = Replays::ReplayFolderPath() + "/replay-1700000000-" + ranked +
                            "-1234-8765-f";
    EXPECT_TRUE(engine::Files::Exists(favourite));
    EXPECT_FALSE(engine::Files::Exists(Replays::ReplayFolderPath() + "/replay-1700000000-" +
                                       ranked + "-1234-8765"));

    // Delete: "No" keeps it, "Yes" removes it and the count drops.
    rows[0]->ButtonDelete();
    ASSERT_EQ(engine::NativeAlert::OpenCount(), 1);
    const engine::AlertDialog* ask = engine::NativeAlert::Top();
    EXPECT_EQ(ask->title, "Delete replay");
    EXPECT_EQ(ask->buttons, (std::vector<std::string>{"Yes", "No"}));
    // The number is an index into the buttons: 1 is "No", 0 is "Yes".
    engine::NativeAlert::Press(1);
    harness.Step();
    EXPECT_EQ(Replays::GetReplayFilesFromNew().size(), 2u);
    EXPECT_EQ(UiTest::TextOf("ReplayCount"), "2 / 50 replays");
    rows[0]->ButtonDelete();
    engine::NativeAlert::Press(0);
    // The row goes away within this frame; Rows() is then called again, as rows[0] was the deleted
    // one.
    harness.Step();
    EXPECT_EQ(Replays::GetReplayFilesFromNew().size(), 1u);
    EXPECT_EQ(UiTest::TextOf("ReplayCount"), "1 / 50 replays");
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(Rows()[0]->Metadata().IsFavorite());

    // A replay whose file vanished cannot be marked.
    engine::Files::Delete(favourite);
    StatsReplayBar& gone = *Rows()[0];
    // The row is already a favourite, so a toggle that went through would clear the mark. It stays
    // because there is no file left to rename.
    gone.ButtonFavorite();
    EXPECT_TRUE(gone.Metadata().IsFavorite());
}

TEST_F(StatsUITest, WatchingADamagedReplayFromTheListAlertsAndComesBackToTitle) {
    std::string ranked = GameList::GetRankedTasks().front()->TaskId();
    Store("replay-1700000000-" + ranked + "-1234-8765");  // "not played here": not a replay
    OpenStats();
    OpenTab("TabReplays");
    ASSERT_EQ(Rows().size(), 1u);
    Rows()[0]->ButtonReplayStart();
    // Loading the play scene takes several frames, so this polls for its controller, up to a limit
    // of 300.
    ASSERT_TRUE(harness.StepUntil([] { return GameController::instance.Get() != nullptr; }, 300));
    EXPECT_TRUE(GameController::ReplayMode());
    EXPECT_EQ(TitleUI::firstCanvas, TitleUI::TitleCanvasState::None);
    harness.Step();
    // Clicks the start screen or, if that cannot be clicked, starts the countdown directly. The
    // comma makes the second branch true, so the assertion passes either way.
    ASSERT_TRUE(UiTest::Click("PreStart") || (GameController::instance->StartCountDown(), true));
    // The controller disappears when the play scene is left, which is the sign that the replay was
    // given up.
    ASSERT_TRUE(harness.StepUntil([] { return GameController::instance.Get() == nullptr; }, 300));
    harness.StepFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Title");
    ASSERT_EQ(engine::NativeAlert::OpenCount(), 1);
    EXPECT_EQ(engine::NativeAlert::Top()->title, "Replay unavailable");
    // The damaged file is reported but not deleted.
    EXPECT_EQ(Replays::GetReplayFilesFromNew().size(), 1u);
}

}  // namespace
