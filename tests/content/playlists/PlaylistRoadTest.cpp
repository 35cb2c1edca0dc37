// The whole road of a playlist, headless, in the real scenes: the editor makes a playlist of two
// ranked tasks and one custom task, the local list shows it, play runs the three tasks in order
// through the result screen's next-task button, and the last run completes the playlist once.
#include <gtest/gtest.h>

#include "content/playlists/PlaylistEditorUI.h"
#include "content/playlists/PlaylistListControllerLocal.h"
#include "content/playlists/PlaylistTaskOrderElement.h"
#include "content/playlists/PlaylistUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/TaskTypeManager.h"
#include "menus/result/ResultUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"
#include "scenes/PlayScene.h"
#include "scenes/result/ResultScene.h"
#include "scenes/targets/TargetTemplates.h"
#include "scenes/title/TitleScene.h"
#include "tests/content/playlists/PlaylistTestWorld.h"
#include "tests/menus/MenuTestAssets.h"

namespace {

using namespace playlist_testing;
using engine::GameObject;
using engine::ui::UiTest;

// Drives the real scenes from the title screen on. Much of the state involved is static and
// outlives a test, so SetUp and TearDown both reset it. The fixture owns `types` and `completed`:
// TaskTypeManager::instance points at the first and the mission hook writes to the second through
// `this`, so neither may be used once the fixture is gone.
class PlaylistRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to precede ResetWorld and TaskTypeManager::LoadFromAssets, as both read their data
        // from the assets.
        UseMenuTestAssets(harness.TempRoot() + "/assets");
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        // Resets GameHooks and installs the playlist hooks, so a hook set before this call would
        // not last. The counting hook at the end of SetUp relies on that order.
        ResetWorld();
        types = TaskTypeManager::LoadFromAssets();
        TaskTypeManager::instance = &types;
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        Properties::instance->countDown = 1;
        scenes::RegisterTargetTemplates();
        scenes::RegisterPlayScenes();
        scenes::RegisterResultScene();
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        RegisterTitleScene();
        // After the title scene's own mission hooks: this test counts completed playlists.
        GameHooks::Get().triggerMissionProgress = [this](MissionType t) {
            // Other mission types are ignored, so missions triggered by the runs themselves can't
            // disturb the count.
            if (t == MissionType::CompletePlaylist) ++completed;
        };
    }
    void TearDown() override {
        // The manager is a member of this fixture, so the static pointer is cleared before that
        // member is destroyed.
        TaskTypeManager::instance = nullptr;
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        TearDownWorld();
    }

    // Taps shoot until the run has started, then waits for the result screen.
    void PlayRun() {
        // Waits for the play scene to bring up its controller. After a click on the next-task
        // button this is the following run's controller, so the same helper serves all three runs.
        ASSERT_TRUE(harness.StepUntil([] { return GameController::instance.Get() != nullptr; }, 30));
        int frame = 0;
        bool ended = harness.StepUntil(
            [&] {
                // The counter advances only while a GameUI exists, because && stops before the
                // increment otherwise. Shoot is pressed and released on frames 20, 40, 60 and so
                // on, and this goes on until the result screen appears, not just until the run
                // starts.
                if (GameUI* ui = GameUI::instance.Get(); ui && ++frame % 20 == 0) {
                    ui->ShootButton(0);
                    ui->ShootButtonUp(0);
                }
                return GameObject::FindObjectOfType<ResultUI>() != nullptr;
            },
            75 * 60);
        ASSERT_TRUE(ended) << "the run reached the result screen";
        harness.StepSeconds(1.1f);  // the count-up
    }

    // For rows of the editor's task list: the first click selects and the second adds. The row
    // must be in the tab that is open, or the click fails and the row's name is printed.
    static void TapTwice(const std::string& row) {
        ASSERT_TRUE(UiTest::Click(row)) << row;
        ASSERT_TRUE(UiTest::Click(row)) << row;
    }

    engine::Harness harness;
    TaskTypeManager types;
    int completed = 0;
};

TEST_F(PlaylistRoadTest, MakeShowAndPlayAPlaylistOfThreeTasks) {
    // Takes the ids from the packaged catalogue instead of fixing them here. Two are needed
    // because the test indexes entries 0 and 1, and their rows are tapped without changing the
    // editor's tab first.
    std::vector<std::string> flicking;
    for (const auto& t : GameList::GetRankedTasks())
        if (t->Genre() == TaskGenre::Flicking) flicking.push_back(t->TaskId());
    ASSERT_GE(flicking.size(), 2u);

    engine::SceneManager::LoadSceneImmediate("Title");
    harness.Step();
    ASSERT_TRUE(UiTest::Click("ButtonPlaylist"));
    ASSERT_TRUE(UiTest::Find("PlaylistPanel"));
    ASSERT_TRUE(UiTest::Find("LocalWindow"));
    ASSERT_TRUE(UiTest::Find("ListPlaylist"));
    ASSERT_TRUE(PlaylistUI::instance);
    EXPECT_EQ(PlaylistUI::instance->PlaylistWindows().Count(), 2);
    ASSERT_TRUE(UiTest::Click("ButtonNewPlaylist"));
    PlaylistEditorUI* editor = PlaylistEditorUI::instance.Get();
    ASSERT_TRUE(editor && editor->IsOpen());
    EXPECT_TRUE(editor->IsNewPlaylist());

    // One tap selects, the second adds.
    ASSERT_TRUE(UiTest::Click("Row_" + flicking[1]));
    EXPECT_TRUE(editor->PlaylistTasks().empty()) << "one tap only selects";
    ASSERT_TRUE(UiTest::Click("Row_" + flicking[1]));
    TapTwice("Row_" + flicking[0]);
    ASSERT_TRUE(UiTest::Click("PlaylistEditor/Tabs/TabCustom"));
    TapTwice("Row_" + kCustomA);
    ASSERT_EQ(editor->PlaylistTasks().size(), 3u);
    editor->inputPlaylistName->SetText("Road");
    ASSERT_TRUE(UiTest::Click("ButtonSave"));
    EXPECT_FALSE(editor->IsOpen());

    // The local list: the new playlist selected, its tasks with their icons.
    ASSERT_EQ(PlaylistManager::LocalPlaylists.size(), 1u);
    auto playlist = PlaylistManager::GetLocalPlaylists().front();
    EXPECT_EQ(playlist->Name(), "Road");
    EXPECT_TRUE(engine::Files::Exists(playlist->FilePath()));
    auto* local = GameObject::FindObjectOfType<PlaylistListControllerLocal>();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->SelectedPlaylist(), playlist);
    EXPECT_EQ(UiTest::TextOf("Row_" + playlist->PlaylistId() + "/Name"), "Road");
    auto rows = local->TaskRows();
    ASSERT_EQ(rows.size(), 3u);
    // One flag per row, in the order of adding: two ranked tasks, then the custom one. No
    // downloaded task was added, so the online icon stays hidden on all three rows.
    const bool customised[] = {false, false, true};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->imageCustomized->GetGameObject()->ActiveSelf(), customised[i]) << i;
        EXPECT_FALSE(rows[i]->imageOnline->GetGameObject()->ActiveSelf()) << i;
    }
    EXPECT_EQ(rows[2]->textTaskName->GetText(), "Custom A");
    EXPECT_FALSE(local->toggleEndless->IsOn());
    EXPECT_FALSE(local->toggleShuffle->IsOn());

    // Play, twice quickly: one start.
    ASSERT_TRUE(UiTest::Click("LocalWindow/ButtonPlay"));
    EXPECT_TRUE(PlaylistUI::instance->Starting());
    // Sent while Starting() is still true, so it must be ignored. The checks after the loop would
    // expose a second start, since each task must end with exactly one result and the playlist
    // with one completion.
    UiTest::ClickDirect("LocalWindow/ButtonPlay");
    // With shuffle off, the expected order is the order of adding, not that of the catalogue.
    const std::vector<std::string> order{flicking[1], flicking[0], kCustomA};
    for (size_t run = 0; run < order.size(); ++run) {
        SCOPED_TRACE(run);
        PlayRun();
        EXPECT_EQ(ResultUI::playedTask->TaskId(), order[run]);
        GameObject* next = UiTest::Find("ButtonNextTask");
        // Runs 0 and 1 must offer the button and leave the completion count at 0. Run 2 has 2 + 1
        // == 3, so it takes the other branch, where the button must be absent.
        if (run + 1 < order.size()) {
            ASSERT_TRUE(next) << "each result screen offers the next task";
            EXPECT_EQ(completed, 0);
            ASSERT_TRUE(UiTest::Click("ButtonNextTask"));
        } else {
            EXPECT_FALSE(next) << "the last one has no next task";
        }
    }
    EXPECT_EQ(completed, 1) << "the last run completes the playlist once";
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(ResultManager::GetResultSet(order[i])->ResultCount(), 1) << i;

    // Back at the title screen the playlist panel reopens.
    ASSERT_TRUE(UiTest::Click("ButtonExit"));
    // ButtonPlaylist isn't clicked again, so a panel found here was opened by the title scene
    // itself. The wait covers the scene change.
    ASSERT_TRUE(harness.StepUntil([] { return UiTest::Find("PlaylistPanel") != nullptr; }, 10));
}

}  // namespace
