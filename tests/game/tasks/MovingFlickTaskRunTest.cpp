// Each moving-target flicking task played for a full run by a scripted aimer in the real "Play"
// scene: it scores, every target stays inside its task's field, and nothing is logged as an
// error or exception.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/Harness.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "engine/physics/Physics.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/GameList.h"
#include "game/tasks/controllers/StageObjectTemplates.h"
#include "game/tasks/controllers/TaskBounce.h"
#include "game/tasks/controllers/TaskCircle.h"
#include "game/tasks/controllers/TaskFallingFlick.h"
#include "game/tasks/controllers/TaskPressure.h"
#include "game/tasks/controllers/TaskRandomStrafe.h"
#include "game/tasks/controllers/TaskWallFlick.h"
#include "scenes/PlayScene.h"
#include "scenes/targets/TargetTemplates.h"

namespace {

using State = GameController::GameState;
using engine::Vector3;

// Aims at the first live target and shoots four times a second; every fourth shot goes to the
// floor, so accuracy is not trivially 100.
class ScriptedAimer {
public:
    // Meant to be called once per frame. The counter is the last operand of the condition, so it
    // advances only while all three objects exist; at 60 frames a second, every 15th frame makes
    // four shots a second.
    void Act() {
        GameController* gc = GameController::instance.Get();
        MainCamera* cam = MainCamera::instance.Get();
        GameUI* ui = GameUI::instance.Get();
        if (!gc || !cam || !ui || ++frame % 15 != 0) return;
        Vector3 eye = cam->GetTransform()->Position();
        // The default aim is the floor, used for every fourth shot and also when no target is in
        // sight. The small forward part keeps the direction from being parallel to the up axis,
        // where a look rotation is not well defined.
        Vector3 direction{0, -1, 0.05f};
        if (++aimed % 4 != 0) {
            // The first live target in sight; walls hide some of them.
            for (TargetBase* t : TargetManager::ActiveTargets()) {
                if (t->IsDestroyed()) continue;
                Vector3 toTarget = t->GetTransform()->Position() - eye;
                engine::RaycastHit hit;
                // A target counts as in sight if the first thing the ray meets is a target. That
                // may be another one standing in front, which is just as good to shoot at.
                if (engine::Physics::Raycast(eye, toTarget, hit, 1000.0f, 1 << 6) &&
                    GameController::IsTargetHit(hit)) {
                    direction = toTarget;
                    break;
                }
            }
        }
        cam->container->SetRotation(engine::Quaternion::LookRotation(direction));
        ui->ShootButton(0);
        ui->ShootButtonUp(0);
    }
    int frame = 0;
    int aimed = 0;
};

// The field each task keeps its targets in, with one frame of motion allowed past an edge.
using FieldCheck = std::function<bool(TaskControllerBase*, Vector3)>;
constexpr float kStep = 15.0f / 60;  // fastest default speed times one frame, with margin

// Both ends are inclusive, with a little slack for rounding. NaN fails both comparisons, so a
// target with a broken position is reported as outside.
bool In(float v, float lo, float hi) {
    return v >= lo - 1e-3f && v <= hi + 1e-3f;
}

// The bounds are read from the running controller, so they follow the numbers in the task files.
// Each key must go with the controller class its check casts to, because the cast result is used
// unchecked.
const std::map<std::string, FieldCheck>& Fields() {
    static const std::map<std::string, FieldCheck> fields = {
        {"Bounce",
         [](TaskControllerBase* c, Vector3 p) {
             auto* t = dynamic_cast<TaskBounce*>(c);
             return In(p.x, -t->range - kStep, t->range + kStep) &&
                    In(p.y, t->heightRange.x, t->heightRange.y + t->jumpHeightRange.y) &&
                    In(p.z, t->distanceRange.x, t->distanceRange.y);
         }},
        {"FallingFlick",
         [](TaskControllerBase* c, Vector3 p) {
             auto* t = dynamic_cast<TaskFallingFlick*>(c);
             return In(p.x, -t->range / 2, t->range / 2) && In(p.y, 0.5f, t->height + 1.5f) &&
                    p.z == t->distance;
         }},
        {"WallFlick",
         [](TaskControllerBase* c, Vector3 p) {
             auto* t = dynamic_cast<TaskWallFlick*>(c);
             // With a range of 8, balls start at x = 9 and leave at -(4 + 1) = -5. They move left,
             // so the one-frame margin is needed on that side alone.
             return In(p.x, -(t->range * 0.5f + 1) - kStep, t->range + 1) &&
                    In(p.y, t->heightRange.x, t->heightRange.y) && p.z == t->distance;
         }},
        {"RandomStrafe",
         [](TaskControllerBase* c, Vector3 p) {
             auto* t = dynamic_cast<TaskRandomStrafe*>(c);
             return In(p.x, -t->range / 2 - kStep, t->range / 2 + kStep) &&
                    In(p.y, t->heightRange.x, t->heightRange.y) &&
                    In(p.z, t->distanceRange.x, t->distanceRange.y);
         }},
        {"Circle",
         [](TaskControllerBase* c, Vector3 p) {
             auto* t = dynamic_cast<TaskCircle*>(c);
             return In(std::hypot(p.x, p.z), t->radiusRange.x, t->radiusRange.y) &&
                    In(p.y, t->heightRange.x, t->heightRange.y);
         }},
        {"Pressure",
         [](TaskControllerBase* c, Vector3 p) {
             auto* t = dynamic_cast<TaskPressure*>(c);
             return In(p.x, -t->width / 2, t->width / 2) &&
                    In(p.y, t->heightRange.x, t->heightRange.y) && p.z == t->distance;
         }},
    };
    return fields;
}

class MovingFlickTaskRunTest : public ::testing::TestWithParam<const char*> {
protected:
    // Default properties replace whatever was loaded before, so each run has the same settings and
    // a 3 second countdown. Targets and walls are created from templates, which must be registered
    // before the scene loads.
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        GameList::Clear();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        Properties::instance->countDown = 3;
        scenes::RegisterTargetTemplates();
        scenes::RegisterPlayScenes();  // its stages register the walls the tasks place
    }
    void TearDown() override {
        GameController::ResetStaticsForTests();
        GameList::Clear();
        ResultManager::ClearForTests();
        StageObjectTemplates::ClearForTests();
    }
    engine::Harness harness;
};

TEST_P(MovingFlickTaskRunTest, AFullRunScoresAndKeepsEveryTargetInItsField) {
    const std::string id = GetParam();
    auto task = GameList::GetRankedTask(id);
    ASSERT_TRUE(task) << id << " is not in the catalogue";
    // The lookup throws for an id without an entry, so a task added to the test's values needs a
    // field check too.
    const FieldCheck& inField = Fields().at(id);
    engine::LogCapture log;

    GameController::SetGameInfo(task, std::nullopt, false);
    engine::SceneManager::LoadSceneImmediate("Play");
    harness.Step();
    // This reference is valid only as long as the scene's controller lives. The loop condition
    // tests the instance before each pass, and the step that may end the scene comes last in the
    // pass, so gc is not used after its controller has gone.
    GameController& gc = *GameController::instance.Get();
    GameUI::instance->ShootButton(0);  // the tap on the start overlay
    GameUI::instance->ShootButtonUp(0);

    ScriptedAimer aimer;
    TaskScoreManager last;
    int gameFrames = 0, outside = 0, checked = 0;
    // 70 seconds leave room for the countdown and the 60 seconds of play; the loop ends early once
    // the controller is gone.
    for (int frame = 0; frame < 70 * 60 && GameController::instance; ++frame) {
        aimer.Act();
        if (gc.CurrentGameState() == State::Game) {
            // A copy is taken in every game frame, because the counters go away with the scene and
            // are checked after the loop.
            last = gc.ScoreManager();
            ++gameFrames;
            for (TargetBase* t : TargetManager::ActiveTargets()) {
                if (t->IsDestroyed()) continue;
                ++checked;
                Vector3 p = t->GetTransform()->Position();
                // Each miss is counted, but only the first three are printed, so one stray target
                // does not fill the log.
                if (!inField(gc.Controller(), p) && ++outside <= 3)
                    ADD_FAILURE() << id << ": target outside its field at (" << p.x << ", " << p.y
                                  << ", " << p.z << ")";
            }
        }
        harness.Step();
    }
    EXPECT_NEAR(gameFrames / 60.0, 60.0, 2.0 / 60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Result");
    // Without this, the check for no target outside would also pass with no targets at all. It
    // asks for one live target per game frame on average over 60 seconds.
    EXPECT_GE(checked, 60 * 60);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(last.Score(), 0);
    // The bound is low since some tasks have targets with several hit points, and a quarter of the
    // roughly 240 shots goes to the floor.
    EXPECT_GT(last.KillCount(), 5);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    for (const auto& e : log.Entries()) EXPECT_NE(e.type, engine::LogType::Error) << e.message;
    const auto& results = ResultManager::GetResultSet(id);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->ResultCount(), 1);
    EXPECT_GT(ResultManager::GetRankValues(task->RankType()).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(MovingFlicking, MovingFlickTaskRunTest,
                         ::testing::Values("Bounce", "FallingFlick", "WallFlick", "RandomStrafe",
                                           "Circle", "Pressure"));

}  // namespace
