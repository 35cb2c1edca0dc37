// The six moving-target flicking tasks: parameter lists, definitions, spawn rules and the
// replacement of killed and expired targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "TaskTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/targets/behaviours/BehaviourMovementCircle.h"
#include "game/targets/behaviours/BehaviourMovementFall.h"
#include "game/targets/behaviours/BehaviourMovementJump.h"
#include "game/targets/behaviours/BehaviourMovementSwitchStrafe.h"
#include "game/targets/behaviours/BehaviourMovementWallShot.h"
#include "game/targets/behaviours/BehaviourScaleGrow.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "game/tasks/controllers/StageObjectTemplates.h"
#include "game/tasks/controllers/TaskBounce.h"
#include "game/tasks/controllers/TaskCircle.h"
#include "game/tasks/controllers/TaskFallingFlick.h"
#include "game/tasks/controllers/TaskPressure.h"
#include "game/tasks/controllers/TaskRandomStrafe.h"
#include "game/tasks/controllers/TaskWallFlick.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class MovingFlickTasksTest : public TaskFixture {
protected:
    // Templates are static. A wall registered by one test would otherwise appear in the next, and
    // the WallFlick test relies on having none.
    ~MovingFlickTasksTest() override { StageObjectTemplates::ClearForTests(); }

    // Kills the first live target `count` times and returns every target position seen.
    std::vector<Vector3> KillRepeatedly(int count) {
        std::vector<Vector3> seen;
        // Instance ids make sure a target is recorded once, when first seen. As recording follows
        // straight after each kill, a replacement is seen where it spawned.
        std::set<int> recorded;
        auto record = [&] {
            for (TargetBase* t : Targets())
                if (recorded.insert(t->GetInstanceID()).second) seen.push_back(PositionOf(t));
        };
        record();
        for (int i = 0; i < count; ++i) {
            auto live = Targets();
            if (live.empty()) break;
            for (int h = live.front()->Parameters().Hp; h > 0; --h) Shoot(live.front());
            record();
            // After every 50th kill the engine runs a frame of zero length, which gives it a turn
            // without moving any target away from its spawn position.
            if (i % 50 == 49) harness.Step(0);
        }
        return seen;
    }
    template <class B>
    static B* First(TargetBase* t) {
        for (int i = 0; i < t->BehaviourCount(); ++i)
            if (auto* b = dynamic_cast<B*>(t->GetBehaviour(i))) return b;
        return nullptr;
    }
    // The target list can still hold destroyed targets, so its size is no measure of how many are
    // in play after a kill.
    static size_t LiveCount() {
        size_t n = 0;
        for (TargetBase* t : Targets()) n += t->IsDestroyed() ? 0 : 1;
        return n;
    }
};

// The order matters: the parameter layout test pairs these tasks with its expected rows by index.
std::vector<std::unique_ptr<TaskControllerBase>> AllTasks() {
    std::vector<std::unique_ptr<TaskControllerBase>> tasks;
    tasks.push_back(std::make_unique<TaskBounce>());
    tasks.push_back(std::make_unique<TaskFallingFlick>());
    tasks.push_back(std::make_unique<TaskWallFlick>());
    tasks.push_back(std::make_unique<TaskRandomStrafe>());
    tasks.push_back(std::make_unique<TaskCircle>());
    tasks.push_back(std::make_unique<TaskPressure>());
    return tasks;
}

TEST_F(MovingFlickTasksTest, ParameterListsHaveTheirBlobLengthsAndKeyOrder) {
    // Rows follow the order of AllTasks, each with the blob length in bytes and the keys.
    // FallingFlick's 24 bytes could not hold its five key names, so values are told apart by
    // position: reordering the parameters would make a saved blob load into the wrong fields.
    const std::pair<size_t, std::vector<std::string>> expected[] = {
        {52,
         {"Target Spawn Width", "Target Count", "Target Distance", "Target Size", "Target Height",
          "Jump Height", "Target Speed", "Gravity Modifier"}},
        {24,
         {"Spawn Field Width", "Target Distance", "Target Height", "Target Count", "Target Size"}},
        {36,
         {"Wall Distance", "Target Distance", "Target Count", "Target Size", "Target Height",
          "Target Speed"}},
        {52,
         {"Spawn Field Width", "Target HP", "Target Distance", "Target Size", "Target Height",
          "Turn Time", "Target Speed", "Target Count"}},
        {28, {"Target HP", "Target Speed", "Target Distance", "Target Height"}},
        {28,
         {"Spawn Field Width", "Target Distance", "Target Size", "Time Until Max Size",
          "Max Number of Target", "Target Height"}},
    };
    auto tasks = AllTasks();
    for (size_t i = 0; i < tasks.size(); ++i)
        ExpectParameterLayout(*tasks[i], expected[i].first, expected[i].second);
}

// Every parameter at the top of its range, loaded and read back; the defaults lie inside.
TEST_F(MovingFlickTasksTest, DefaultsLieInsideTheRangesAndEveryParameterLoadsBack) {
    for (auto& task : AllTasks()) {
        CustomParameterDataset set = task->GetGameParameters();
        for (const auto& p : set.GetAllParameters()) {
            if (auto* f = dynamic_cast<CustomFloatParameter*>(p.get())) {
                EXPECT_GE(f->Value(), f->Range().x)
                    << task->TypeName() << " " << p->DescriptionKey();
                EXPECT_LE(f->Value(), f->Range().y)
                    << task->TypeName() << " " << p->DescriptionKey();
                f->SetValue(f->Range().y);
            }
            if (auto* i = dynamic_cast<CustomIntParameter*>(p.get())) {
                EXPECT_GE(i->Value(), i->Range().x)
                    << task->TypeName() << " " << p->DescriptionKey();
                EXPECT_LE(i->Value(), i->Range().y)
                    << task->TypeName() << " " << p->DescriptionKey();
                i->SetValue(i->Range().y);
            }
            if (auto* r = dynamic_cast<CustomRangeParameter*>(p.get())) {
                EXPECT_GE(r->Value().x, r->Range().x)
                    << task->TypeName() << " " << p->DescriptionKey();
                EXPECT_LE(r->Value().y, r->Range().y)
                    << task->TypeName() << " " << p->DescriptionKey();
                EXPECT_LE(r->Value().x, r->Value().y)
                    << task->TypeName() << " " << p->DescriptionKey();
                // A range is stretched to both its limits, so its lower end goes to the bottom
                // while single values go to the top.
                r->SetValue({r->Range().x, r->Range().y});
            }
        }
        const auto expected = set.SerializeParameters();
        task->LoadCustomParameters(set);
        // A parameter that is listed but not written back on loading would still show its old
        // value here and make the blobs differ.
        EXPECT_EQ(task->GetGameParameters().SerializeParameters(), expected) << task->TypeName();
    }
}

// The range of 6 is used twice: targets spawn within half of it to each side, x from -3 to 3, and
// then move within the whole of it, -6 to 6. The 4 first targets and 300 replacements are all
// checked at their spawn.
TEST_F(MovingFlickTasksTest, BounceSpawnsInItsBoxAndBouncesWithinTwiceItsWidth) {
    TaskBounce task;
    task.range = 6;
    task.count = 4;
    Start(task);
    ASSERT_EQ(Targets().size(), 4u);
    auto* jump = First<BehaviourMovementJump>(Targets().front());
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->settings->areaRange, (Vector2{-6, 6}));
    EXPECT_EQ(Targets().front()->Parameters().Hp, 1);
    for (Vector3 p : KillRepeatedly(300)) {
        ASSERT_GE(p.x, -3.0f);
        ASSERT_LE(p.x, 3.0f);
        ASSERT_GE(p.z, task.distanceRange.x);
        ASSERT_LE(p.z, task.distanceRange.y);
        // The height is the spawn height plus the bounce already applied.
        ASSERT_GE(p.y, task.heightRange.x);
        ASSERT_LE(p.y, task.heightRange.y + task.jumpHeightRange.y);
    }
    // Each kill is answered by one new target at once, so the number in play is back at the
    // configured 4.
    EXPECT_EQ(LiveCount(), 4u);
    EXPECT_EQ(score.KillCount(), 300);
}

TEST_F(MovingFlickTasksTest, FallingFlickPlacesItsWallAndReplacesBallsThatFallAway) {
    std::vector<Vector3> walls;
    // A bare object with a known name is enough as a wall, since the test looks it up by that name
    // and checks its position.
    StageObjectTemplates::Register("Wall", engine::Prefab{"Wall", [](engine::Transform* parent) {
                                                              return engine::GameObject::Create(
                                                                  "Wall", parent);
                                                          }});
    TaskFallingFlick task;
    task.wallTemplate = "Wall";
    task.height = 5;
    task.distance = 9;
    task.targetCount = 2;
    Start(task);
    engine::GameObject* wall = engine::GameObject::Find("Wall");
    ASSERT_TRUE(wall);
    // The wall's centre is at the task's height of 5 and 2 in front of the targets: 9 - 2 = 7.
    // Balls start 1.5 above that centre, at 6.5.
    EXPECT_EQ(wall->GetTransform()->Position(), (Vector3{0, 5, 7}));
    ASSERT_EQ(Targets().size(), 2u);
    for (TargetBase* t : Targets()) {
        EXPECT_EQ(PositionOf(t).y, 6.5f);
        EXPECT_EQ(PositionOf(t).z, 9.0f);
        ASSERT_TRUE(First<BehaviourMovementFall>(t));
    }
    // Nobody shoots: from 6.5 down to 1 + half the scale takes about a second.
    harness.StepSeconds(3.0f);
    EXPECT_EQ(score.KillCount(), 0);
    // A ball that falls away adds its lifetime to the average but not to the kill count, so the
    // average shows that balls did expire.
    EXPECT_GE(score.AverageKillTime(), 0.9f);
    EXPECT_EQ(LiveCount(), 2u);
}

// With a range of 8, balls start at 8 + 1 = 9 and expire past -(8 / 2 + 1) = -5. The speed is
// pinned to 4, so the crossing time can be worked out: 14 / 4 = 3.5 seconds, well within the 10
// seconds simulated.
TEST_F(MovingFlickTasksTest, WallFlickBallsCrossTheGapAndExpireBeyondTheLeftWall) {
    TaskWallFlick task;
    task.range = 8;
    task.targetCount = 3;
    task.speedRange = {4, 4};
    Start(task);  // no wall templates registered: the walls are left out, the task runs
    ASSERT_EQ(Targets().size(), 3u);
    for (TargetBase* t : Targets()) {
        EXPECT_EQ(PositionOf(t).x, 9.0f);
        EXPECT_EQ(First<BehaviourMovementWallShot>(t)->settings->xThreshold, -5.0f);
    }
    float minX = 100;
    for (int i = 0; i < 60 * 10; ++i) {
        harness.Step();
        for (TargetBase* t : Targets()) {
            if (t->IsDestroyed()) continue;
            minX = std::min(minX, PositionOf(t).x);
            ASSERT_LE(PositionOf(t).x, 9.0f);
        }
        ASSERT_EQ(LiveCount(), 3u);
    }
    // The threshold is tested once per frame, so a ball may overshoot it by one frame of motion, 4
    // / 60 or about 0.067.
    EXPECT_GE(minX, -5.0f - 4.0f / 60 - 1e-4f);
    EXPECT_GE(score.AverageKillTime(), 14.0f / 4.0f - 0.1f) << "a crossing takes 3.5 s or more";
}

TEST_F(MovingFlickTasksTest, RandomStrafeShowsHpBarsFromTwoHitPointsAndScoresOnlyKills) {
    for (int hp : {1, 3}) {
        // Each pass has its own counters, so the hits and score of the first do not show up in the
        // second.
        TaskScoreManager counters;
        TaskRandomStrafe task;
        task.hp = hp;
        task.range = 10;
        task.InitializeController(&counters);
        task.OnTaskStart();
        TargetBase* t = Targets().front();
        EXPECT_EQ(t->Parameters().ShowHpBar(), hp != 1);
        EXPECT_TRUE(t->Parameters().ScoreOnlyOnDestroy());
        auto* strafe = First<BehaviourMovementSwitchStrafe>(t);
        ASSERT_TRUE(strafe);
        EXPECT_EQ(strafe->settings->moveArea, (Vector2{-5, 5}));
        harness.Step();
        // All hit points but one are taken first and must score nothing, though each shot counts
        // as a hit; the next shot kills and scores. With one hit point this loop does not run.
        for (int i = 1; i < hp; ++i) Shoot(t);
        EXPECT_EQ(counters.Score(), 0);
        Shoot(t);
        EXPECT_EQ(counters.HitCount(), hp);
        EXPECT_GT(counters.Score(), 1900);
        EXPECT_EQ(LiveCount(), 3u);
        // The task and its counters end with this pass, and the next pass takes the first target
        // in the list, so the old targets must go now.
        ClearTargets();
    }
}

// The ball starts at x = 0, so its z is the radius of the circle. For 600 frames, 10 seconds, its
// distance from the origin in the floor plane must stay at that value and its height must not
// change.
TEST_F(MovingFlickTasksTest, CircleSpawnsOneBallAheadThatCirclesTheOrigin) {
    TaskCircle task;
    Start(task);
    ASSERT_EQ(Targets().size(), 1u);
    TargetBase* t = Targets().front();
    Vector3 start = PositionOf(t);
    EXPECT_EQ(start.x, 0.0f);
    EXPECT_TRUE(t->Parameters().ShowHpBar());
    ASSERT_TRUE(First<BehaviourMovementCircle>(t));
    for (int i = 0; i < 600; ++i) {
        harness.Step();
        Vector3 p = PositionOf(t);
        ASSERT_NEAR(std::hypot(p.x, p.z), start.z, 1e-3f);
        ASSERT_EQ(p.y, start.y);
    }
    for (int i = 0; i < task.targetHp; ++i) Shoot(t);
    EXPECT_EQ(score.KillCount(), 1);
    EXPECT_EQ(LiveCount(), 1u);
}

// The start places one ball and the timer adds targetCount more, so a count of 1 ends with 1 + 1 =
// 2 in play. Later kills are replaced one for one, and the timer adds nothing further.
TEST_F(MovingFlickTasksTest, PressureWithOneTimedSpawnKeepsTwoBalls) {
    TaskPressure task;
    task.targetCount = 1;
    task.growTime = 5;
    Start(task);
    EXPECT_EQ(LiveCount(), 1u);
    const float dt = 0.125f;  // exact in binary: 6 steps are 0.75 s, 7 are 0.875 s
    for (int i = 1; i <= 6; ++i) {
        // The test drives the spawn timer itself through OnUpdate; the harness step with the same
        // length moves the engine along with it.
        task.OnUpdate(dt);
        harness.Step(dt);
        ASSERT_EQ(LiveCount(), 1u) << i;
    }
    task.OnUpdate(dt);  // the first frame past 0.8 s
    EXPECT_EQ(LiveCount(), 2u);
    for (int i = 0; i < 100; ++i) {
        task.OnUpdate(dt);
        harness.Step(dt);
        // About every 0.875 seconds a ball is shot, and its replacement must be there before the
        // count is checked on the next line.
        if (i % 7 == 0) Shoot(Targets().front());
        ASSERT_EQ(LiveCount(), 2u);
    }
}

// A ball lives twice its grow time, 2 * 0.5 = 1 second, and is then replaced. As in FallingFlick,
// the lifetime enters the average while the kill count stays 0. A width of 8 allows x from -4 to
// 4.
TEST_F(MovingFlickTasksTest, PressureBallsExpireAfterTwiceTheirGrowTimeAsMissed) {
    TaskPressure task;
    task.targetCount = 3;
    task.growTime = 0.5f;
    task.width = 8;
    Start(task);
    TargetBase* first = Targets().front();
    ASSERT_TRUE(First<BehaviourScaleGrow>(first));
    // Timed spawns every 0.8 s until three have come; nothing is shot.
    for (int i = 0; i < 60 * 5; ++i) {
        task.OnUpdate(1.0f / 60);
        harness.Step(1.0f / 60);
        for (TargetBase* t : Targets()) {
            if (t->IsDestroyed()) continue;
            ASSERT_GE(PositionOf(t).x, -4.0f);
            ASSERT_LE(PositionOf(t).x, 4.0f);
            ASSERT_EQ(PositionOf(t).z, task.distance);
        }
    }
    // One ball from the start and three timed ones, the last due after 3 * 0.8 = 2.4 seconds of
    // the 5 simulated.
    EXPECT_EQ(LiveCount(), 4u);
    EXPECT_EQ(score.KillCount(), 0);
    EXPECT_NEAR(score.AverageKillTime(), 1.0f, 0.05f);
}

// The six task files: ranked flicking tasks, customisable, listed after the static ones.
TEST_F(MovingFlickTasksTest, TheTaskFilesMakeRankedFlickingTasks) {
    GameList::Clear();
    GameList::InitializeList(
        TaskDefinitionCollection::LoadFromAssets(std::string(AIM_SOURCE_DIR) + "/assets"));
    const std::pair<std::string, std::string> expected[] = {
        {"Bounce", "TaskBounce"},       {"FallingFlick", "TaskFallingFlick"},
        {"WallFlick", "TaskWallFlick"}, {"RandomStrafe", "TaskRandomStrafe"},
        {"Circle", "TaskCircle"},       {"Pressure", "TaskPressure"},
    };
    // The ids are kept in catalogue order. The search for each task below starts at Scatter, the
    // last of the static flicking tasks, so a moving task listed before it would not be found and
    // the test would fail.
    std::vector<std::string> flicking;
    for (const auto& task : GameList::GetRankedTasks())
        if (task->Genre() == TaskGenre::Flicking) flicking.push_back(task->TaskId());
    auto scatter = std::find(flicking.begin(), flicking.end(), "Scatter");
    ASSERT_NE(scatter, flicking.end());
    for (const auto& [id, type] : expected) {
        ASSERT_NE(std::find(scatter, flicking.end(), id), flicking.end()) << id;
        auto task = GameList::GetRankedTask(id);
        EXPECT_EQ(task->RankType(), TaskType::Flicking) << id;
        EXPECT_TRUE(task->IsCustomizable()) << id;
        auto controller = task->GetTaskController();
        ASSERT_NE(controller, nullptr) << id;
        EXPECT_EQ(controller->TypeName(), type);
        CustomParameterDataset set = controller->GetGameParameters();
        CustomParameterDataset clamped = controller->GetGameParameters();
        clamped.ClampToRanges();
        EXPECT_EQ(set.SerializeParameters(), clamped.SerializeParameters()) << id;
        const std::vector<int>* borders = GameList::GetRankBorderScore(id);
        ASSERT_NE(borders, nullptr);
        EXPECT_EQ(borders->size(), 22u) << id;
        EXPECT_TRUE(std::is_sorted(borders->begin(), borders->end())) << id;
    }
    // The walls name their templates: without a name the scenery could never be placed.
    auto* falling = dynamic_cast<const TaskFallingFlick*>(
        GameList::GetOfficialTaskControllerReadOnly("FallingFlick"));
    // These read-only pointers belong to the catalogue and are valid until the Clear at the end,
    // so the checks on them must come before it.
    auto* wall = dynamic_cast<const TaskWallFlick*>(
        GameList::GetOfficialTaskControllerReadOnly("WallFlick"));
    ASSERT_TRUE(falling && wall);
    EXPECT_FALSE(falling->wallTemplate.empty());
    EXPECT_FALSE(wall->wallLeftTemplate.empty());
    EXPECT_FALSE(wall->wallRightTemplate.empty());
    GameList::Clear();
}

}  // namespace
