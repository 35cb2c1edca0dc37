// The seven bot tasks: parameter lists, head and body multipliers, tracking-bot minimum
// scores, the flick-bot timer, spawn grids, the fan stage and platforms, crouching bots.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "TaskTestSupport.h"
#include "engine/core/Random.h"
#include "game/play/StageManager.h"
#include "game/targets/TargetBotObject.h"
#include "game/tasks/controllers/MovingTargetKinds.h"
#include "game/tasks/controllers/TaskFlickBots.h"
#include "game/tasks/controllers/TaskMultiBots.h"
#include "game/tasks/controllers/TaskMultiBotsPlus.h"
#include "game/tasks/controllers/TaskNarrowStrafe.h"
#include "game/tasks/controllers/TaskTrackBots.h"
#include "game/tasks/controllers/TaskTrackBotsPlus.h"
#include "game/tasks/controllers/TaskVerticalBots.h"
#include "scenes/stages/OfficialStages.h"

namespace {

using engine::Vector3;

// Runs the bot task controllers on a hand-stepped harness and checks what they spawn, what a hit
// is worth and when bots leave or return. A test usually sets a task's public fields, calls Start,
// which spawns the first bots, and reads them back through Targets; StartAndSettle adds one frame.
// Hits go to the head or body part directly or through the general Shoot. The score keeps adding
// up within a test, so later hits are measured as differences. Tests that wait for a respawn must
// also call the task's OnUpdate before each harness step.
class BotTasksTest : public TaskFixture {
protected:
    std::vector<TargetBase*> StartAndSettle(TaskControllerBase& task) {
        Start(task);
        harness.Step();
        return Targets();
    }
    // The cast is unchecked, so t must really be a TargetBotObject. Calling OnHit on the part
    // itself leaves aim out of the test.
    static void ShootHead(TargetBase* t) { static_cast<TargetBotObject*>(t)->head->OnHit(); }
    static void ShootBody(TargetBase* t) { static_cast<TargetBotObject*>(t)->body->OnHit(); }
    static size_t GameObjectsNamed(const char* name) {
        size_t n = 0;
        for (auto* go : engine::GameObject::FindObjectsOfType<engine::Transform>())
            if (go->GetGameObject()->Name() == name) ++n;
        return n;
    }
};

TEST_F(BotTasksTest, ParameterListsHaveTheirBlobLengthsAndKeyOrder) {
    struct Case {
        std::unique_ptr<TaskControllerBase> task;
        size_t blobLength;
        std::vector<std::string> keys;
    };
    // Case holds a unique_ptr and cannot be copied, so the vector is filled with push_back; an
    // initializer list would have to copy its elements.
    std::vector<Case> cases;
    // A single number takes 4 bytes in the blob and a range takes 8. Four keys in 20 bytes
    // therefore mean three single numbers and one range.
    cases.push_back(
        {std::make_unique<TaskFlickBots>(),
         20,
         {"Spawn Field Width", "Visible Time", "Time Between Spawn", "Target Distance"}});
    cases.push_back({std::make_unique<TaskMultiBots>(),
                     16,
                     {"Spawn Field Width", "Bot Count", "Spawn Field Depth"}});
    cases.push_back({std::make_unique<TaskMultiBotsPlus>(),
                     16,
                     {"Floor Height", "Bot Count", "Spawn Field Depth"}});
    // Seven single numbers would fill 28 bytes; the other 12 come from three of the keys being
    // ranges.
    cases.push_back({std::make_unique<TaskTrackBots>(),
                     40,
                     {"Spawn Field Width", "Target HP", "Target Count", "Headshot Multiplier",
                      "Target Distance", "Turn Time", "Target Speed"}});
    cases.push_back({std::make_unique<TaskVerticalBots>(),
                     48,
                     {"Spawn Field Width", "Target HP", "Target Count", "Headshot Multiplier",
                      "Bottom Platform", "Middle Platform", "Top Platform", "Target Distance",
                      "Turn Time", "Target Speed"}});
    cases.push_back({std::make_unique<TaskNarrowStrafe>(),
                     60,
                     {"Target Acceleration", "Target Distance", "Target Speed", "Field Width",
                      "Jump Power", "Jump Rate", "Crouch Rate", "Crouched Height", "Target Count",
                      "Headshot Multiplier", "Turn Time", "Crouch Length", "Gravity Modifier"}});
    cases.push_back({std::make_unique<TaskTrackBotsPlus>(),
                     56,
                     {"Target Acceleration", "Target Distance", "Target Speed", "Jump Power",
                      "Jump Rate", "Crouch Rate", "Crouched Height", "Target Count",
                      "Headshot Multiplier", "Turn Time", "Crouch Length", "Gravity Modifier"}});
    // The blob holds values without their names, so position alone ties bytes to a parameter.
    // Moving a key in a task's list would make existing blobs load into the wrong parameters.
    for (const Case& c : cases) ExpectParameterLayout(*c.task, c.blobLength, c.keys);
}

TEST_F(BotTasksTest, LoadCustomParametersWritesEveryParameterBack) {
    std::vector<std::unique_ptr<TaskControllerBase>> tasks;
    tasks.push_back(std::make_unique<TaskFlickBots>());
    tasks.push_back(std::make_unique<TaskMultiBots>());
    tasks.push_back(std::make_unique<TaskMultiBotsPlus>());
    tasks.push_back(std::make_unique<TaskTrackBots>());
    tasks.push_back(std::make_unique<TaskVerticalBots>());
    tasks.push_back(std::make_unique<TaskNarrowStrafe>());
    tasks.push_back(std::make_unique<TaskTrackBotsPlus>());
    for (auto& task : tasks) ExpectLoadWritesBack(*task, RangeEnd::Low);
}

TEST_F(BotTasksTest, TrackingBotMinimumScoreForEachHeadMultiplier) {
    // The values follow 200 - 60 / m, rounded with halves to even: m = 7 gives 191.43 and so 191,
    // m = 8 gives 192.5 and so 192.
    const int expected[] = {140, 170, 180, 185, 188, 190, 191, 192, 193, 194};
    for (int m = 1; m <= 10; ++m)
        EXPECT_EQ(MovingTargetKinds::TrackingBotMinimumScore(m), expected[m - 1]) << m;
    // No multiplier (head hits score nothing): a finite minimum, that of multiplier 1.
    EXPECT_EQ(MovingTargetKinds::TrackingBotMinimumScore(0), 140);
}

TEST_F(BotTasksTest, HeadHitAppliesTheHeadMultiplierToScoreAndHitPoints) {
    TaskTrackBots task;
    task.headShotMultiplier = 8;
    task.hp = 100;
    task.targetCount = 1;
    auto live = StartAndSettle(task);
    ASSERT_EQ(live.size(), 1u);
    ShootBody(live[0]);
    EXPECT_EQ(score.Score(), 200);
    EXPECT_EQ(live[0]->Parameters().Hp, 99);
    // The multiplier of 8 works twice: the hit adds 1600 points and takes 8 hit points, from 99
    // down to 91.
    ShootHead(live[0]);
    EXPECT_EQ(score.Score(), 200 + 8 * 200);
    EXPECT_EQ(live[0]->Parameters().Hp, 91);
    // By now the value of a hit has dropped from 200 to the minimum for multiplier 8, which the
    // table in the previous test gives as 192. The 91 hit points left are ample for the two hits
    // that follow.
    harness.StepSeconds(3.1f);
    int before = score.Score();
    ShootHead(live[0]);
    EXPECT_EQ(score.Score() - before, 8 * 192) << "192.5 rounds to the even neighbour";
    before = score.Score();
    ShootBody(live[0]);
    EXPECT_EQ(score.Score() - before, 192);
}

TEST_F(BotTasksTest, FlickBotHeadHitIsWorthFourBodyHitsAndKills) {
    TaskFlickBots task;
    auto live = StartAndSettle(task);
    ASSERT_EQ(live.size(), 1u);
    ShootHead(live[0]);
    // A body hit may be 2 points off 500, and the head multiplier scales that margin by four as
    // well.
    EXPECT_NEAR(score.Score(), 4 * 500, 4 * 2);
    EXPECT_EQ(score.KillCount(), 1);
    // The loop ends at the first respawn and gives up after 60 frames, so a bot that never comes
    // fails the assertion below and does not hang the test.
    for (int i = 0; i < 60 && Targets().empty(); ++i) {  // GameController's step
        task.OnUpdate(harness.FrameTime());
        harness.Step();
    }
    live = Targets();
    ASSERT_EQ(live.size(), 1u);
    int before = score.Score();
    ShootBody(live[0]);
    EXPECT_NEAR(score.Score() - before, 500, 2);
}

TEST_F(BotTasksTest, IgnoredFlickBotExpiresAndTheNextComesAfterThePause) {
    TaskFlickBots task;
    task.visibleTime = 0.5f;
    task.waitTime = 1.0f;
    Start(task);
    ASSERT_EQ(Targets().size(), 1u);
    // Runs 0.05 s past the visible time without calling OnUpdate, so the task itself is not
    // stepped while its bot expires.
    harness.StepSeconds(0.55f);
    EXPECT_TRUE(Targets().empty());
    EXPECT_EQ(score.KillCount(), 0);
    EXPECT_NEAR(score.AverageKillTime(), 0.5f, 0.02f) << "the expiry's age counts";
    // GameController steps the task; here the test does.
    float waited = 0;
    // The limit of 2 s ends the loop if no bot comes; waited is then about 2 and the check for 1
    // fails.
    while (Targets().empty() && waited < 2) {
        task.OnUpdate(harness.FrameTime());
        harness.Step();
        waited += harness.FrameTime();
    }
    EXPECT_NEAR(waited, 1.0f, 0.05f);
    EXPECT_EQ(Targets().size(), 1u);
}

TEST_F(BotTasksTest, FlickBotsWithoutAPauseSpawnNoMore) {
    TaskFlickBots task;
    // Zero is a special value: it turns respawning off and does not mean that the next bot comes
    // at once.
    task.waitTime = 0;
    auto live = StartAndSettle(task);
    Shoot(live[0]);
    for (int i = 0; i < 120; ++i) {
        task.OnUpdate(harness.FrameTime());
        harness.Step();
    }
    EXPECT_TRUE(Targets().empty());
}

TEST_F(BotTasksTest, MultiBotsGridRowsFollowTheDepthRange) {
    struct Case {
        engine::Vector2 depth;
        std::set<float> rows;
    };
    // Rows lie 1 apart from the near end and include the far end when a step lands on it: 3 to 5
    // gives 3, 4 and 5, while 3 to 3.4 has room for the first row only.
    for (const Case& c : {Case{{3, 5}, {3, 4, 5}}, Case{{3, 3.4f}, {3}}}) {
        TaskMultiBots task;
        task.width = 4;
        task.distanceRange = c.depth;
        task.InitializeController(&score);
        ASSERT_EQ(task.spawnPoints.size(), 4 * c.rows.size());
        std::set<float> rows, columns;
        for (Vector3 p : task.spawnPoints) {
            rows.insert(p.z);
            columns.insert(p.x);
            EXPECT_EQ(p.y, 1);
        }
        EXPECT_EQ(rows, c.rows);
        // Width 4 gives four columns 1 apart and centred on 0, so the outermost are at -1.5 and
        // 1.5. The sets compare floats exactly, which works because whole numbers and halves this
        // small have exact float values.
        EXPECT_EQ(columns, (std::set<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
    }
}

TEST_F(BotTasksTest, MultiBotsShareAPointWhenThereAreMoreBotsThanPoints) {
    TaskMultiBots task;
    // Width 2 at the single depth 5 makes just two points, so x alone tells them apart. Five bots
    // placed in turn split 3 and 2; independent random picks could also give 4 and 1 or 5 and 0.
    task.width = 2;
    task.distanceRange = {5, 5};
    task.count = 5;
    Start(task);
    std::map<float, int> perColumn;
    for (TargetBase* t : Targets()) ++perColumn[PositionOf(t).x];
    EXPECT_EQ(Targets().size(), 5u);
    EXPECT_EQ(perColumn.size(), 2u);
    EXPECT_EQ(perColumn.begin()->second + perColumn.rbegin()->second, 5);
    EXPECT_GE(std::min(perColumn.begin()->second, perColumn.rbegin()->second), 2)
        << "the points are used in turn";
}

TEST_F(BotTasksTest, MultiBotsPlusSetsUpTheFanAndStandsBotsOnItsFloor) {
    // The stages must exist before Start, because the task is expected to switch on the fan and
    // move its parts.
    StageManager* manager = scenes::BuildOfficialStages(nullptr);
    harness.Step();
    engine::Random::InitState(5);
    TaskMultiBotsPlus task;
    task.botHeight = -3;
    task.distanceRange = {6, 20};
    task.count = 12;
    Start(task);
    OfficialStageInstance* fan = manager->stageDefinitions[2].stageInstance.Get();
    ASSERT_TRUE(fan->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(fan->editableStageObjects[0]->GetTransform()->Position().y, -3);
    // This part stands 3 units behind the far end of the distance range: 20 + 3 = 23.
    EXPECT_FLOAT_EQ(fan->editableStageObjects[1]->GetTransform()->Position().z, 23);
    ASSERT_EQ(Targets().size(), 12u);
    for (TargetBase* t : Targets()) {
        Vector3 p = PositionOf(t);
        // Bots are placed 1 unit above the floor height: -3 + 1 = -2.
        EXPECT_FLOAT_EQ(p.y, -2);
        EXPECT_GE(p.z, 6);
        EXPECT_LE(p.z, 20);
        // The permitted half-width grows with distance, from 10 at z = 6 to 24 at z = 20, which
        // gives the area its fan shape.
        EXPECT_LE(std::abs(p.x), p.z + 4);
    }
}

TEST_F(BotTasksTest, MultiBotsPlusAvoidsStandingBotsWhereItCan) {
    // Placement is random, so the seed pins one layout. A change in the number or order of random
    // draws can alter that layout and with it the result.
    engine::Random::InitState(9);
    TaskMultiBotsPlus task;
    task.distanceRange = {10, 14};
    task.count = 8;
    Start(task);
    harness.Step();  // colliders in place
    int close = 0;
    auto live = Targets();
    // Starting j at i + 1 visits each pair once, 28 pairs for eight bots, and never compares a bot
    // with itself.
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j)
            if ((PositionOf(live[i]) - PositionOf(live[j])).Magnitude() < 0.8f) ++close;
    EXPECT_EQ(close, 0);
}

TEST_F(BotTasksTest, VerticalBotsUseThePlatformHeightsAndPlaceThreePlatforms) {
    scenes::BuildOfficialStages(nullptr);
    engine::Random::InitState(21);
    TaskVerticalBots task;
    // Two of the three platforms share height 2, so an even choice among platforms gives 2 in two
    // thirds of the spawns. A choice among distinct heights would give one half.
    task.lower = 2;
    task.mid = 2;
    task.upper = 7;
    // With one hit point and one bot, each shot is a kill. The replacement must appear within the
    // shot, since the next pass usually reads front() without a frame in between.
    task.hp = 1;
    task.targetCount = 1;
    task.distance = 12;
    Start(task);
    EXPECT_EQ(GameObjectsNamed("Platform"), 3u);
    int atTwo = 0, atSeven = 0;
    const int kills = 900;
    for (int i = 0; i < kills; ++i) {
        TargetBase* t = Targets().front();
        float y = PositionOf(t).y;
        EXPECT_FLOAT_EQ(PositionOf(t).z, 12);
        (y == 2 ? atTwo : atSeven) += 1;
        EXPECT_TRUE(y == 2 || y == 7) << y;
        Shoot(t);
        if (i % 50 == 49) harness.Step();
    }
    // For 900 draws at two thirds the standard deviation is about 0.016, so the margin is roughly
    // three of them and still far from one half.
    EXPECT_NEAR(double(atTwo) / kills, 2.0 / 3, 0.05);
}

TEST_F(BotTasksTest, PlayerLikeBotsAreUnkillableAndCrouchToTheirCrouchedHeight) {
    TaskNarrowStrafe narrow;
    narrow.crouchSize = 0.5f;
    narrow.targetCount = 2;
    auto live = StartAndSettle(narrow);
    ASSERT_EQ(live.size(), 2u);
    auto* bot = static_cast<TargetBotObject*>(live[0]);
    // The crouch size is a factor on the bot's initial height, not a height of its own.
    EXPECT_FLOAT_EQ(bot->CrouchedScale().y, bot->InitialScale().y * 0.5f);
    for (int i = 0; i < 30; ++i) Shoot(live[0]);
    EXPECT_EQ(score.KillCount(), 0);
    EXPECT_EQ(Targets().size(), 2u);
    // The narrow-strafe bots must go before the next task starts, or Targets would still list them
    // and the position check below would read them too.
    ClearTargets();

    TaskTrackBotsPlus circle;
    circle.distance = 9;
    circle.targetCount = 3;
    Start(circle);
    for (TargetBase* t : Targets()) {
        Vector3 p = PositionOf(t);
        // The shared point lies straight ahead at the task's distance, z = 9, at height 1; the
        // three bots are not spread out.
        EXPECT_EQ(p, (Vector3{0, 1, 9})) << "every bot starts at the same point";
    }
}

}  // namespace
