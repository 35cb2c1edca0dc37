// The whole road of a ranked run through the menus, headless, in the real scenes: title, training
// panel, a genre tab, a task, a scripted run in "Play", the result screen, play again, exit, and
// the training panel reopened on the same task.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/l10n/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/widgets/NotificationPopup.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskTypeManager.h"
#include "menus/result/GraphLineElement.h"
#include "menus/result/ResultGraph.h"
#include "menus/result/ResultUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TaskListControllerRanked.h"
#include "menus/training/TrainingPanel.h"
#include "menus/training/TrainingUI.h"
#include "scenes/PlayScene.h"
#include "scenes/result/ResultScene.h"
#include "scenes/targets/TargetTemplates.h"
#include "scenes/title/TitleScene.h"
#include "tests/menus/MenuTestAssets.h"

namespace {

using engine::GameObject;
using engine::ui::UiTest;
using State = GameController::GameState;

// Aims at the first live target and taps a shoot button every few frames; every fourth shot
// goes to the floor, so accuracy is below 100.
class ScriptedAimer {
public:
    void Act() {
        GameController* gc = GameController::instance.Get();
        MainCamera* cam = MainCamera::instance.Get();
        GameUI* ui = GameUI::instance.Get();
        if (!gc || !cam || !ui || ++frame % 15 != 0) return;
        engine::Vector3 eye = cam->GetTransform()->Position();
        auto targets = TargetManager::ActiveTargets();
        engine::Vector3 direction{0, -1, 0.05f};
        if (!targets.empty() && ++aimed % 4 != 0)
            direction = targets.front()->GetTransform()->Position() - eye;
        cam->container->SetRotation(engine::Quaternion::LookRotation(direction));
        ui->ShootButton(0);
        ui->ShootButtonUp(0);
    }

private:
    int frame = 0;
    int aimed = 0;
};

class TrainingRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseMenuTestAssets(harness.TempRoot() + "/assets");
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameList::Clear();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        types = TaskTypeManager::LoadFromAssets();
        TaskTypeManager::instance = &types;
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        Properties::instance->countDown = 3;
        scenes::RegisterTargetTemplates();
        scenes::RegisterPlayScenes();
        scenes::RegisterResultScene();
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        RegisterTitleScene();
    }
    void TearDown() override {
        TaskTypeManager::instance = nullptr;
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        GameList::Clear();
        ResultManager::ClearForTests();
        GameHooks::ResetForTests();
    }

    // From the start tap to the result screen.
    void PlayScriptedRun() {
        ASSERT_TRUE(
            harness.StepUntil([] { return GameController::instance.Get() != nullptr; }, 30));
        ScriptedAimer aimer;
        bool ended = harness.StepUntil(
            [&] {
                aimer.Act();
                return GameObject::FindObjectOfType<ResultUI>() != nullptr;
            },
            80 * 60);
        ASSERT_TRUE(ended) << "the run reached the result screen";
    }

    TaskListControllerRanked* Ranked() {
        return GameObject::FindObjectOfType<TaskListControllerRanked>();
    }
    static size_t Segments(const char* graph) {
        return UiTest::Find(std::string(graph) + "/Mask/Area")
            ->GetComponentsInChildren<GraphLineElement>()
            .size();
    }

    engine::Harness harness;
    TaskTypeManager types;
};

TEST_F(TrainingRoadTest, FromTheTrainingScreenThroughTwoRunsAndBack) {
    // The second flicking task, so that selecting it is a change from the default selection.
    std::vector<std::shared_ptr<TaskOfficialRanked>> flicking;
    for (const auto& t : GameList::GetRankedTasks())
        if (t->Genre() == TaskGenre::Flicking) flicking.push_back(t);
    ASSERT_GE(flicking.size(), 2u);
    const auto task = flicking[1];
    const std::string row = "Row_" + task->TaskId();
    // Three earlier runs of the task, so the graphs have lines and the panel a best score.
    std::vector<Result> earlier(3);
    for (int i = 0; i < 3; ++i) {
        earlier[size_t(i)].score = float(10 * (i + 1));
        earlier[size_t(i)].accuracy = float(40 + 10 * i);
        earlier[size_t(i)].killTimeSecond = 1.5f;
        earlier[size_t(i)].hitCount = float(5 + i);
    }
    ResultManager::AddResults(task->TaskId(), earlier);

    // Title, then the training screen.
    engine::SceneManager::LoadSceneImmediate("Title");
    harness.Step();
    EXPECT_FALSE(UiTest::Find("TrainingPanel"));
    ASSERT_TRUE(UiTest::Click("ButtonTraining"));
    ASSERT_TRUE(UiTest::Find("TrainingPanel"));

    // A genre tab, then the task.
    ASSERT_TRUE(UiTest::Click("GenreBots"));
    EXPECT_FALSE(UiTest::Find(row));
    ASSERT_TRUE(UiTest::Click("GenreFlicking"));
    ASSERT_TRUE(UiTest::Click(row));
    EXPECT_EQ(Ranked()->SelectedTask(), task);
    EXPECT_EQ(UiTest::TextOf("TextScore"), "30");
    EXPECT_EQ(UiTest::TextOf("TextAccuracy"), "50.00%");

    // Play: a scripted run of the real task.
    ASSERT_TRUE(UiTest::Click("ButtonPlay"));
    PlayScriptedRun();
    const ResultSet* set = ResultManager::GetResultSet(task->TaskId());
    ASSERT_EQ(set->ResultCount(), 4);
    const Result run = set->results.back();
    EXPECT_GT(run.score, 30) << "the aimer hits most targets";
    EXPECT_NEAR(Properties::instance->playTime, GameController::RunSeconds, 0.1);
    EXPECT_EQ(ResultUI::playedTask, task);

    // The result screen counts up over one second.
    harness.Step();
    harness.StepSeconds(0.4f);
    EXPECT_LT(std::stof(UiTest::TextOf("TextScore")), run.score);
    harness.StepSeconds(0.7f);
    EXPECT_EQ(UiTest::TextOf("TextScore"), engine::Format("{0:f0}", run.score));
    EXPECT_EQ(UiTest::TextOf("TextAccuracy"), engine::Format("{0:f2}%", run.accuracy));
    EXPECT_EQ(UiTest::TextOf("TextTaskName"), task->TaskName());
    EXPECT_TRUE(UiTest::Find("PersonalBest"));
    // The task's last results as graphs: four results, three segments each.
    for (const char* g : {"GraphScore", "GraphAccuracy", "GraphTimeToKill", "GraphTargetsHit"})
        EXPECT_EQ(Segments(g), 3u) << g;
    EXPECT_EQ(UiTest::TextOf("GraphScore/LowerScore"), "10");
    // The coins of the run.
    auto* popup = UiTest::Find("CoinNotification")->GetComponent<engine::ui::NotificationPopup>();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(GameObject::FindObjectOfType<ResultUI>()->CoinTitle(), "+10 coins");

    // Play again: the same task, a second run, the result screen again.
    ASSERT_TRUE(UiTest::Click("ButtonReplayTask"));
    PlayScriptedRun();
    EXPECT_EQ(ResultManager::GetResultSet(task->TaskId())->ResultCount(), 5);
    harness.StepSeconds(1.1f);
    for (const char* g : {"GraphScore", "GraphTargetsHit"}) EXPECT_EQ(Segments(g), 4u) << g;

    // Exit: the title screen reopens the training panel on the same task.
    int playCount = Properties::instance->playCount;
    ASSERT_TRUE(UiTest::Click("ButtonExit"));
    ASSERT_TRUE(harness.StepUntil([] { return UiTest::Find("TrainingPanel") != nullptr; }, 5));
    EXPECT_EQ(Properties::instance->playCount, playCount + 1);
    ASSERT_TRUE(Ranked());
    EXPECT_EQ(Ranked()->SelectedTask(), task);
    EXPECT_EQ(UiTest::TextOf("TextScore"),
              std::to_string(ResultManager::GetResultSet(task->TaskId())->MaxScore()));
    EXPECT_TRUE(UiTest::Find(row));
}

TEST_F(TrainingRoadTest, ThreeRunsOfEachRankTypeEarnTheOverallRank) {
    Properties::instance->showRankOnTitle = true;
    engine::SceneManager::LoadSceneImmediate("Title");
    harness.Step();
    const std::string unranked = UiTest::TextOf("RankName");
    EXPECT_EQ(UiTest::TextOf("RankValue"), "");
    for (TaskType type : {TaskType::Flicking, TaskType::Tracking, TaskType::Precision}) {
        int played = 0;
        for (const auto& task : GameList::GetRankedTasks()) {
            if (task->RankType() != type || played == 3) continue;
            ++played;
            GameController::SetGameInfo(task, std::nullopt, false);
            engine::SceneManager::LoadScene("Play");
            PlayScriptedRun();
            harness.StepSeconds(1.1f);  // the count-up arms the buttons
            ASSERT_TRUE(UiTest::Click("ButtonExit"));
            ASSERT_TRUE(harness.StepUntil([] { return UiTest::Find("RankName") != nullptr; }, 5));
        }
        ASSERT_EQ(played, 3) << "three ranked tasks of type " << int(type);
        EXPECT_EQ(ResultManager::GetRankValues(type).size(), 3u) << int(type);
    }
    harness.Step();
    EXPECT_NE(UiTest::TextOf("RankName"), unranked);
    EXPECT_NE(UiTest::TextOf("RankValue").find(" / 150"), std::string::npos);
}

}  // namespace
