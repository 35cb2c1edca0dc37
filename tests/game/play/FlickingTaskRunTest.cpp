// Each static-target flicking task played from the start tap to the saved result by a scripted
// aimer, in the real "Play" scene with the real catalogue and target templates.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Frame.h"
#include "engine/core/Scene.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/Harness.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/play/Player.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/GameList.h"
#include "scenes/PlayScene.h"
#include "scenes/targets/TargetTemplates.h"

namespace {

using State = GameController::GameState;

// Aims the view at the first live target and taps a shoot button every few frames; every
// fourth shot is aimed at the floor on purpose, so accuracy is not trivially 100.
class ScriptedAimer {
public:
    void Act() {
        GameController* gc = GameController::instance.Get();
        MainCamera* cam = MainCamera::instance.Get();
        GameUI* ui = GameUI::instance.Get();
        if (!gc || !cam || !ui || ++frame % kFramesPerShot != 0) return;
        engine::Vector3 eye = cam->GetTransform()->Position();
        auto targets = TargetManager::ActiveTargets();
        engine::Vector3 direction{0, -1, 0.05f};
        if (!targets.empty() && ++aimed % 4 != 0)
            direction = targets.front()->GetTransform()->Position() - eye;
        cam->container->SetRotation(engine::Quaternion::LookRotation(direction));
        bool counts = gc->CurrentGameState() == State::Game;
        ui->ShootButton(0);
        ui->ShootButtonUp(0);
        if (counts) ++shotsInGame;
    }

    static constexpr int kFramesPerShot = 15;  // four shots a second at 60 frames a second
    int frame = 0;
    int aimed = 0;
    int shotsInGame = 0;
};

class FlickingTaskRunTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        GameList::Clear();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        Properties::instance->countDown = 3;
        scenes::RegisterTargetTemplates();
        scenes::RegisterPlayScenes();
    }
    void TearDown() override {
        GameController::ResetStaticsForTests();
        GameList::Clear();
        ResultManager::ClearForTests();
    }

    struct Run {
        int shots = 0;
        TaskScoreManager last;  // the counters after the last shot of the run
        int gameFrames = 0;
    };

    Run PlayOnce(const std::shared_ptr<TaskBase>& task) {
        Run run;
        GameController::SetGameInfo(task, std::nullopt, false);
        engine::SceneManager::LoadSceneImmediate("Play");
        harness.Step();
        GameController& gc = *GameController::instance.Get();

        // Shots before the tap reach no controller.
        gc.ShootWeapon({0, 3, 0}, {0, 0, 1});
        Player::instance->Shoot();
        EXPECT_EQ(gc.ScoreManager().WeaponFireCount(), 0);
        EXPECT_EQ(gc.CurrentGameState(), State::Wait);

        GameUI::instance->ShootButton(0);  // the tap on the start overlay
        GameUI::instance->ShootButtonUp(0);
        EXPECT_EQ(gc.CurrentGameState(), State::CountDown);

        // The run ends inside a frame and "Result" replaces "Play" at that frame's end, so the
        // end is watched from inside the frames.
        bool sawEnd = false;
        int hook = engine::Frame::AddHook(engine::FramePhase::LateUpdate, [&] {
            if (GameController* g = GameController::instance.Get())
                sawEnd = sawEnd || g->CurrentGameState() == State::End;
        });
        ScriptedAimer aimer;
        for (int frame = 0; frame < 80 * 60; ++frame) {
            // The controller is gone once "Result" has replaced "Play".
            if (!GameController::instance) break;
            aimer.Act();
            GameController* live = GameController::instance.Get();
            if (live && live->CurrentGameState() == State::Game) {
                run.last = live->ScoreManager();
                ++run.gameFrames;
            }
            harness.Step();
        }
        engine::Frame::RemoveHook(hook);
        EXPECT_TRUE(sawEnd);
        EXPECT_FALSE(GameController::instance);
        run.shots = aimer.shotsInGame;
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Result");
        return run;
    }

    engine::Harness harness;
};

TEST_P(FlickingTaskRunTest, ARunFromTapToSavedResult) {
    const std::string id = GetParam();
    auto task = GameList::GetRankedTask(id);
    ASSERT_TRUE(task) << id << " is not in the catalogue";

    Run run = PlayOnce(task);
    EXPECT_NEAR(run.gameFrames / 60.0, 60.0, 2.0 / 60);  // the countdown, then 60 seconds
    EXPECT_GT(run.last.HitCount(), 50) << "the aimer should hit most targets";
    EXPECT_GT(run.shots, run.last.HitCount());

    std::string file =
        engine::AppPaths::Combine(ResultManager::ResultFolderPath(), "result-" + id + ".res");
    auto set = engine::FromJson<ResultSet>(engine::Files::ReadAllText(file));
    EXPECT_EQ(set.name, id);
    ASSERT_EQ(set.results.size(), 1u);
    const Result& r = set.results[0];
    EXPECT_EQ(r.score, float(run.last.Score()));
    EXPECT_EQ(r.hitCount, float(run.last.HitCount()));
    EXPECT_FLOAT_EQ(r.accuracy, r.hitCount * 100.0f / float(run.shots));
    EXPECT_FLOAT_EQ(r.killTimeSecond, run.last.AverageKillTime());
    EXPECT_LT(r.killTimeSecond, 2.0f);

    const auto& ranks = ResultManager::GetRankValues(task->RankType());
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_FLOAT_EQ(ranks[0], GameList::CalculateRankScore(id, r.ScoreInt()));
    EXPECT_GT(ranks[0], 0.0f);
    EXPECT_EQ(Properties::instance->coinCount, 10);
    // The small-target tasks count as precision runs.
    const bool precision = task->RankType() == TaskType::Precision;
    EXPECT_EQ(Properties::instance->totalFlickingPlayed, precision ? 0 : 1);
    EXPECT_EQ(Properties::instance->totalPrecisionPlayed, precision ? 1 : 0);
    ASSERT_TRUE(engine::Files::Exists(PropertiesFile::FilePath()));
    EXPECT_FALSE(engine::Files::Exists(PropertiesFile::BackupFilePath()));

    PlayOnce(task);
    auto coinsIn = [](const std::string& path) {
        return engine::FromJson<Properties>(engine::Files::ReadAllText(path)).coinCount;
    };
    EXPECT_EQ(coinsIn(PropertiesFile::FilePath()), 20);
    EXPECT_EQ(coinsIn(PropertiesFile::BackupFilePath()), 10);
    EXPECT_EQ(ResultManager::GetResultSet(id)->ResultCount(), 2);
    EXPECT_EQ(ResultManager::GetRankValues(task->RankType()).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(StaticFlicking, FlickingTaskRunTest,
                         ::testing::Values("Reflex", "Reflex360", "SpeedFlick", "MicroFlick",
                                           "Micro", "Scatter", "Grids"));

}  // namespace
