// Each tracking and bot task played for a whole run by a scripted aimer, in the "Play" scene
// with its stages, the real catalogue and the real target templates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Frame.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/Harness.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetBotObject.h"
#include "game/targets/TargetHitbox.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/GameList.h"
#include "scenes/PlayScene.h"
#include "scenes/stages/OfficialStages.h"
#include "scenes/targets/TargetTemplates.h"

namespace {

using engine::Vector3;
using State = GameController::GameState;

// Where a task's targets may be, for its asset's default values; a strafe may overrun an
// edge by one frame's step before the edge rule turns it.
constexpr float kSlack = 0.25f;
bool Within(float v, float low, float high) {
    return v >= low - kSlack && v <= high + kSlack;
}
float Radius(Vector3 p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}
const std::map<std::string, std::function<bool(Vector3)>>& Fields() {
    static const std::map<std::string, std::function<bool(Vector3)>> fields = {
        {"BouncePlus", [](Vector3 p) { return Within(p.x, -6, 6) && p.y >= 1 && p.z == 10; }},
        {"Strafe360",
         [](Vector3 p) { return Within(Radius(p), 10, 10) && Within(p.y, 1.5f, 5.5f); }},
        {"StrafeTrackPlus", [](Vector3 p) { return Within(p.x, -6, 6) && p.y == 3 && p.z == 10; }},
        {"WallBounce",
         [](Vector3 p) { return Within(p.x, -7, 7) && Within(p.y, 2, 6) && p.z == 10; }},
        {"TargetSwitch",
         [](Vector3 p) { return Within(p.x, -7, 7) && Within(p.y, 2, 5) && Within(p.z, 8, 12); }},
        {"TargetSwitchLarge",
         [](Vector3 p) { return Within(p.x, -7, 7) && Within(p.y, -3, 8) && Within(p.z, 8, 12); }},
        {"FlickBots",
         [](Vector3 p) { return Within(p.x, -7, 7) && p.y == 1 && Within(p.z, 8, 12); }},
        {"MultiBots",
         [](Vector3 p) { return Within(p.x, -4.5f, 4.5f) && p.y == 1 && Within(p.z, 8, 11); }},
        {"MultiBotsPlus",
         [](Vector3 p) { return std::abs(p.x) <= p.z + 4 && p.y == 0 && Within(p.z, 8, 18); }},
        {"TrackBots",
         [](Vector3 p) { return Within(p.x, -7, 7) && p.y == 1 && Within(p.z, 8, 12); }},
        {"VerticalBots",
         [](Vector3 p) {
             return Within(p.x, -7, 7) && (p.y == -4 || p.y == 2 || p.y == 8) && p.z == 14;
         }},
        {"NarrowStrafe", [](Vector3 p) { return Within(p.x, -4, 4) && p.y >= 1 && p.z == 10; }},
        {"TrackBotsPlus", [](Vector3 p) { return Within(Radius(p), 10, 10) && p.y >= 1; }},
    };
    return fields;
}

// Keeps the view on the first live target's first hitbox; holds the shoot button through the
// game for a full-auto task, taps it four times a second otherwise.
class ScriptedAimer {
public:
    explicit ScriptedAimer(bool fullAuto, bool aimAtHead = false)
        : fullAuto(fullAuto), aimAtHead(aimAtHead) {}

    void Act() {
        GameController* gc = GameController::instance.Get();
        MainCamera* cam = MainCamera::instance.Get();
        GameUI* ui = GameUI::instance.Get();
        if (!gc || !cam || !ui || gc->CurrentGameState() != State::Game) return;
        auto targets = TargetManager::ActiveTargets();
        if (!targets.empty()) {
            TargetHitbox* hitbox =
                targets.front()->GetGameObject()->GetComponentInChildren<TargetHitbox>();
            if (auto* bot = dynamic_cast<TargetBotObject*>(targets.front()); bot && aimAtHead)
                hitbox = bot->head.Get();
            Vector3 eye = cam->GetTransform()->Position();
            cam->container->SetRotation(
                engine::Quaternion::LookRotation(hitbox->GetTransform()->Position() - eye));
        }
        if (fullAuto) {
            if (!holding) ui->ShootButton(0);
            holding = true;
        } else if (++frame % 15 == 0) {
            ui->ShootButton(0);
            ui->ShootButtonUp(0);
        }
    }

private:
    bool fullAuto;
    bool aimAtHead;
    bool holding = false;
    int frame = 0;
};

class MovingTaskRunTest : public ::testing::TestWithParam<const char*> {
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
        // The play scene with its arenas, the normal one being the scene's own room.
        engine::SceneManager::RegisterScene("Play", [] {
            scenes::BuildPlayScene();
            scenes::BuildOfficialStages(engine::GameObject::Find("Stage"));
        });
    }
    void TearDown() override {
        GameController::ResetStaticsForTests();
        GameList::Clear();
        ResultManager::ClearForTests();
    }

    // Plays one run of `id` from the start tap to its end; counts frames with a target outside
    // `inField`.
    TaskScoreManager PlayRun(const std::string& id, const std::function<bool(Vector3)>& inField,
                             bool aimAtHead, int* gameFrames, int* outside) {
        auto task = GameList::GetRankedTask(id);
        GameController::SetGameInfo(task, std::nullopt, false);
        engine::SceneManager::LoadSceneImmediate("Play");
        harness.Step();
        GameUI::instance->ShootButton(0);  // the tap on the start overlay
        GameUI::instance->ShootButtonUp(0);

        // The run ends inside a frame and "Result" replaces "Play" at that frame's end, so the
        // end is watched from inside the frames and the controller is read only while it lives.
        bool sawEnd = false;
        int hook = engine::Frame::AddHook(engine::FramePhase::LateUpdate, [&] {
            if (GameController* g = GameController::instance.Get())
                sawEnd = sawEnd || g->CurrentGameState() == State::End;
        });
        ScriptedAimer aimer(task->IsFullAuto(), aimAtHead);
        TaskScoreManager last;
        for (int frame = 0; frame < 70 * 60 && !sawEnd; ++frame) {
            if (!GameController::instance) break;
            aimer.Act();
            GameController* gc = GameController::instance.Get();
            if (gc && gc->CurrentGameState() == State::Game) {
                last = gc->ScoreManager();
                ++*gameFrames;
                for (TargetBase* t : TargetManager::ActiveTargets()) {
                    Vector3 p = t->GetTransform()->Position();
                    if (!inField(p) && (*outside)++ < 3)
                        ADD_FAILURE() << id << ": target at " << p.x << ", " << p.y << ", " << p.z;
                }
            }
            harness.Step();
        }
        engine::Frame::RemoveHook(hook);
        EXPECT_TRUE(sawEnd);
        harness.Step();  // the "Result" scene replaces "Play"
        return last;
    }

    engine::Harness harness;
};

TEST_P(MovingTaskRunTest, AScriptedAimerScoresAndEveryTargetStaysInItsField) {
    const std::string id = GetParam();
    auto task = GameList::GetRankedTask(id);
    ASSERT_TRUE(task) << id << " is not in the catalogue";
    const auto& inField = Fields().at(id);

    int gameFrames = 0, outside = 0;
    TaskScoreManager last;
    EXPECT_NO_THROW(last = PlayRun(id, inField, false, &gameFrames, &outside));
    EXPECT_NEAR(gameFrames / 60.0, 60.0, 2.0 / 60);
    EXPECT_EQ(outside, 0);
    RecordProperty("score", last.Score());
    RecordProperty("hits", last.HitCount());
    EXPECT_GT(last.Score(), 0);
    EXPECT_GT(last.HitCount(), 20);
    ASSERT_NE(ResultManager::GetResultSet(id), nullptr);
    EXPECT_EQ(ResultManager::GetResultSet(id)->ResultCount(), 1);
    EXPECT_GT(GameList::CalculateRankScore(id, last.Score()), 0.0f);
}

// Aimed at the heads, the tracking bots' head multiplier (4) nearly quadruples the run.
TEST_F(MovingTaskRunTest, HeadshotsOnTrackingBotsScoreTheHeadMultiplier) {
    int frames = 0, outside = 0;
    int body = PlayRun("TrackBots", Fields().at("TrackBots"), false, &frames, &outside).Score();
    ResultManager::ClearForTests();
    int head = PlayRun("TrackBots", Fields().at("TrackBots"), true, &frames, &outside).Score();
    EXPECT_GT(body, 0);
    EXPECT_GT(head, 3 * body);
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(TrackingAndBots, MovingTaskRunTest,
                         ::testing::Values("BouncePlus", "Strafe360", "StrafeTrackPlus",
                                           "WallBounce", "TargetSwitch", "TargetSwitchLarge",
                                           "FlickBots", "MultiBots", "MultiBotsPlus", "TrackBots",
                                           "VerticalBots", "NarrowStrafe", "TrackBotsPlus"));

}  // namespace
