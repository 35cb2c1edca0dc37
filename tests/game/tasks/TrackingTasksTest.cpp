// The six tracking tasks: parameter lists, score per hit and per second of contact, kills and
// replacement, HP bars and the stage they choose.
#include <gtest/gtest.h>

#include <cmath>

#include "TaskTestSupport.h"
#include "engine/core/Random.h"
#include "game/play/StageManager.h"
#include "game/tasks/controllers/TaskBouncePlus.h"
#include "game/tasks/controllers/TaskStrafe360.h"
#include "game/tasks/controllers/TaskStrafeTrackPlus.h"
#include "game/tasks/controllers/TaskTargetSwitch.h"
#include "game/tasks/controllers/TaskTargetSwitchLarge.h"
#include "game/tasks/controllers/TaskWallBounce.h"
#include "scenes/stages/OfficialStages.h"

namespace {

using engine::Vector3;

// One shot every four physics steps of 0.02 s: full-auto fire lands 25 hits in 2 seconds.
constexpr int kHitsInTwoSeconds = 25;

// Tests that check the exact starting place call Start alone, because the step in StartAndSettle
// may already have moved the ball.
class TrackingTasksTest : public TaskFixture {
protected:
    // Live targets, their behaviours initialised.
    std::vector<TargetBase*> StartAndSettle(TaskControllerBase& task) {
        Start(task);
        harness.Step();
        return Targets();
    }
};

TEST_F(TrackingTasksTest, ParameterListsHaveTheirBlobLengthsAndKeyOrder) {
    struct Case {
        std::unique_ptr<TaskControllerBase> task;
        // The length does not follow from the number of keys: the wall bounce and switch tasks
        // have eight keys each, but 48 and 52 here.
        size_t blobLength;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> switchKeys = {
        "Spawn Field Width", "Target HP",     "Target Count", "Target Distance",
        "Target Size",       "Target Height", "Turn Time",    "Target Speed"};
    // Filled by push_back, because an initializer list would copy its elements and a Case holding
    // a unique_ptr cannot be copied.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<TaskBouncePlus>(),
                     36,
                     {"Target Move Range", "Target Distance", "Target Size", "Floor Height",
                      "Target Bounce Height", "Target Speed", "Gravity Modifier"}});
    cases.push_back({std::make_unique<TaskStrafe360>(),
                     32,
                     {"Target Acceleration", "Target Distance", "Target Speed", "Target Count",
                      "Turn Time", "Target HP", "Damage Multiplier"}});
    cases.push_back({std::make_unique<TaskStrafeTrackPlus>(),
                     28,
                     {"Spawn Field Width", "Target Distance", "Target Height", "Target Size",
                      "Target Speed", "Turn Time"}});
    cases.push_back({std::make_unique<TaskWallBounce>(),
                     48,
                     {"Spawn Field Width", "Target HP", "Target Count", "Target Distance",
                      "Target Size", "Target Height", "Turn Time", "Target Speed"}});
    cases.push_back({std::make_unique<TaskTargetSwitch>(), 52, switchKeys});
    cases.push_back({std::make_unique<TaskTargetSwitchLarge>(), 52, switchKeys});
    for (const Case& c : cases) ExpectParameterLayout(*c.task, c.blobLength, c.keys);
}

TEST_F(TrackingTasksTest, OnlyTheLargeSwitchTaskReachesBelowTheFloor) {
    auto heightRangeOf = [](const TaskControllerBase& task) {
        CustomParameterDataset set = task.GetGameParameters();
        // Index 5 is "Target Height" in the key order checked above. If a parameter of another
        // kind moved there, the cast would give null and be dereferenced at once, so this index
        // has to follow a reordering.
        return dynamic_cast<CustomRangeParameter*>(set.GetAllParameters()[5].get())->Range();
    };
    EXPECT_EQ(heightRangeOf(TaskTargetSwitch()), (engine::Vector2{2, 10}));
    EXPECT_EQ(heightRangeOf(TaskTargetSwitchLarge()), (engine::Vector2{-10, 10}));
}

// Every parameter set to the top of its range, loaded, and read back.
TEST_F(TrackingTasksTest, LoadCustomParametersWritesEveryParameterBack) {
    std::vector<std::unique_ptr<TaskControllerBase>> tasks;
    tasks.push_back(std::make_unique<TaskBouncePlus>());
    tasks.push_back(std::make_unique<TaskStrafe360>());
    tasks.push_back(std::make_unique<TaskStrafeTrackPlus>());
    tasks.push_back(std::make_unique<TaskWallBounce>());
    tasks.push_back(std::make_unique<TaskTargetSwitch>());
    tasks.push_back(std::make_unique<TaskTargetSwitchLarge>());
    // A field that loading skips keeps its default and changes the blob that is read back, unless
    // that default already is the maximum.
    for (auto& task : tasks) ExpectLoadWritesBack(*task, RangeEnd::High);
}

// Time-constant scoring: a second of full-auto contact is worth 2500, whatever the target.
TEST_F(TrackingTasksTest, TimeConstantTasksScorePerSecondOfContact) {
    TaskBouncePlus bounce;
    TaskStrafe360 strafe;  // unkillable by default
    // The list type is spelled out because the two pointers have different types and none could be
    // deduced from the braces.
    for (TaskControllerBase* task : std::initializer_list<TaskControllerBase*>{&bounce, &strafe}) {
        // Assigned in place, so the address handed to InitializeController stays the same while
        // the counters start again from zero for the second task.
        score = TaskScoreManager();
        auto live = StartAndSettle(*task);
        ASSERT_EQ(live.size(), 1u) << task->TypeName();
        for (int i = 0; i < kHitsInTwoSeconds; ++i) Shoot(live[0]);
        // The 25 hits make 5000, which is 200 each. No time passes between the shots, so the score
        // comes from the hits alone and the per-second worth follows from the rate of fire.
        EXPECT_EQ(score.Score(), 2 * 2500) << task->TypeName();
        EXPECT_EQ(score.KillCount(), 0) << "the ball is unkillable";
        EXPECT_EQ(Targets().size(), 1u);
        // Removed without a report, so no replacement appears and the next task starts with its
        // own ball only.
        ClearTargets();
    }
}

TEST_F(TrackingTasksTest, BouncePlusStartsOnItsFloorInTheMiddle) {
    TaskBouncePlus task;
    task.defaultHeight = 4;
    task.size = 2;
    task.distance = 9;
    Start(task);
    ASSERT_EQ(Targets().size(), 1u);
    Vector3 p = PositionOf(Targets()[0]);
    EXPECT_FLOAT_EQ(p.x, 0);
    // The centre lies half a ball above the floor: 4 + 2 / 2 = 5.
    EXPECT_FLOAT_EQ(p.y, 5);
    EXPECT_FLOAT_EQ(p.z, 9);
    EXPECT_FLOAT_EQ(Targets()[0]->Parameters().BaseScale(), 2);
}

TEST_F(TrackingTasksTest, KillableStrafe360BallDiesOnOneHitAndComesBackAtTheStart) {
    TaskStrafe360 task;
    // The ball is unkillable by default; this multiplier together with one hit point lets a single
    // shot kill it.
    task.damageMultiplier = 1;
    task.targetHp = 1;
    task.distance = 8;
    auto live = StartAndSettle(task);
    ASSERT_EQ(live.size(), 1u);
    harness.StepSeconds(1);  // let it run off its start
    Shoot(live[0]);
    // The killing hit is worth the usual 200, with no extra for the kill.
    EXPECT_EQ(score.Score(), 200);
    EXPECT_EQ(score.KillCount(), 1);
    auto now = Targets();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], live[0]);
    // The old ball had a second to move away, so x = 0 and z = 8 show that the new one begins at
    // the start and not where the old one died.
    EXPECT_FLOAT_EQ(PositionOf(now[0]).x, 0);
    EXPECT_FLOAT_EQ(PositionOf(now[0]).z, 8);
}

TEST_F(TrackingTasksTest, Strafe360BallsStayOnTheirCircleAndInTheirHeights) {
    // A fixed seed repeats the same random run, so a failure can be reproduced.
    engine::Random::InitState(3);
    TaskStrafe360 task;
    task.targetCount = 4;
    task.heightRange = {1, 6};
    task.distance = 10;
    Start(task);
    for (int frame = 0; frame < 600; ++frame) {
        harness.Step();
        for (TargetBase* t : Targets()) {
            Vector3 p = PositionOf(t);
            // Height is left out of the radius because it may vary. The narrow tolerance catches
            // drift: a straight step of 0.1 along the tangent would end at about 10.0005, and such
            // errors would add up over 600 frames.
            EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 10, 1e-3f);
            EXPECT_GE(p.y, 1 - 1e-4f);
            EXPECT_LE(p.y, 6 + 1e-4f);
        }
    }
}

TEST_F(TrackingTasksTest, WallBounceScoresTwoHitsAndAKillingHit) {
    TaskWallBounce task;
    task.hp = 3;
    task.targetCount = 1;
    auto live = StartAndSettle(task);
    ASSERT_EQ(live.size(), 1u);
    ASSERT_NE(live[0]->HpBar(), nullptr) << "three hit points show a bar";
    Shoot(live[0]);
    Shoot(live[0]);
    EXPECT_EQ(score.Score(), 400);
    Shoot(live[0]);
    // The third hit takes the last hit point and adds 1000 in all, so 400 becomes 1400.
    EXPECT_EQ(score.Score(), 1400);
    EXPECT_EQ(score.KillCount(), 1);
    EXPECT_EQ(Targets().size(), 1u) << "replaced";
}

TEST_F(TrackingTasksTest, StrafeTrackPlusHitFallsFrom200To140OverThreeSeconds) {
    TaskStrafeTrackPlus task;
    auto live = StartAndSettle(task);
    ASSERT_EQ(live.size(), 1u);
    Shoot(live[0]);
    // One step has already passed since the start, so the worth may have begun to fall; hence the
    // tolerance of 1.
    EXPECT_NEAR(score.Score(), 200, 1);
    // Goes just past the three seconds, where the fall has ended and the hit can be compared
    // exactly with 140.
    harness.StepSeconds(3.1f);
    int before = score.Score();
    Shoot(live[0]);
    // The total still holds the first hit, so only the difference shows what this one was worth.
    EXPECT_EQ(score.Score() - before, 140);
    EXPECT_EQ(Targets().size(), 1u);
    EXPECT_EQ(Targets()[0], live[0]) << "one ball for the whole run";
}

TEST_F(TrackingTasksTest, SwitchBallsShowAnHpBarOnlyAboveOneHp) {
    for (int hp : {1, 2}) {
        TaskTargetSwitch task;
        task.hp = hp;
        task.targetCount = 2;
        Start(task);
        for (TargetBase* t : Targets()) EXPECT_EQ(t->HpBar() != nullptr, hp != 1) << hp;
        // Clearing sends no report, so no replacements are spawned and the pass with two hit
        // points sees only its own balls.
        ClearTargets();
        harness.Step();
    }
}

TEST_F(TrackingTasksTest, SwitchBallsAreReplacedAtANewPlaceInTheirField) {
    engine::Random::InitState(11);
    TaskTargetSwitch task;
    task.hp = 1;
    task.targetCount = 3;
    task.range = 10;
    task.distanceRange = {4, 9};
    task.heightRange = {2, 7};
    Start(task);
    for (int i = 0; i < 200; ++i) {
        // Read again in each pass, because the last shot replaced one of the balls.
        auto live = Targets();
        ASSERT_EQ(live.size(), 3u);
        for (TargetBase* t : live) {
            // The field is centred on x = 0, so a range of 10 reaches from -5 to 5; the distance
            // and height limits apply to z and y as they stand.
            Vector3 p = PositionOf(t);
            // A strafe may pass an edge by one frame's step before it turns.
            EXPECT_LE(std::abs(p.x), 5 + 0.1f);
            EXPECT_GE(p.z, 4 - 1e-4f);
            EXPECT_LE(p.z, 9 + 1e-4f);
            EXPECT_GE(p.y, 2 - 1e-4f);
            EXPECT_LE(p.y, 7 + 1e-4f);
        }
        // The index runs 0, 1, 2 and then 0 again, so the shots do not stay on one place in the
        // list.
        Shoot(live[size_t(i) % live.size()]);
        harness.Step();
    }
    // With one hit point every shot kills, so 200 passes make 200 kills.
    EXPECT_EQ(score.KillCount(), 200);
}

TEST_F(TrackingTasksTest, CubeTasksChooseTheCentredCubeBeforeTheCountdown) {
    StageManager* manager = scenes::BuildOfficialStages(nullptr);
    harness.Step();
    // Collects every active stage, so comparing with a list of one also proves that the others are
    // off.
    auto activeType = [&] {
        std::vector<OfficialStageType> active;
        for (const auto& d : manager->stageDefinitions)
            if (d.stageInstance->GetGameObject()->ActiveSelf()) active.push_back(d.stageType);
        return active;
    };
    EXPECT_EQ(activeType(), std::vector<OfficialStageType>{OfficialStageType::Normal});
    TaskTargetSwitchLarge large;
    // Only InitializeController is called, not OnTaskStart: the stage has to be chosen by then.
    large.InitializeController(&score);
    EXPECT_EQ(activeType(), std::vector<OfficialStageType>{OfficialStageType::CenteredCube});
    // Back to Normal, so that the cube seen next is the choice of the strafe task and not left
    // over from the one before.
    StageManager::ActivateStage(OfficialStageType::Normal);
    TaskStrafe360 strafe;
    strafe.InitializeController(&score);
    EXPECT_EQ(activeType(), std::vector<OfficialStageType>{OfficialStageType::CenteredCube});
    TaskTargetSwitch plain;
    // Normal is set first, so the check shows that the plain switch task does not bring up the
    // cube.
    StageManager::ActivateStage(OfficialStageType::Normal);
    plain.InitializeController(&score);
    EXPECT_EQ(activeType(), std::vector<OfficialStageType>{OfficialStageType::Normal});
}

}  // namespace
