// The controller contract: score feed, spawning from definitions, one replacement per target,
// fresh copies of the asset.
#include <gtest/gtest.h>

#include "ProbeTask.h"
#include "TaskTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/targets/TargetLayers.h"
#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourLifetimeConstant.h"
#include "game/tasks/controllers/TaskReflex.h"
#include "game/tasks/controllers/TaskScatter.h"

namespace {

// Drives task controllers through their report methods and checks what reaches the score, the
// callbacks and the set of live targets. ProbeTask serves the feed and spawn tests, because its
// definition builder can be swapped per test, while TaskReflex and TaskScatter stand for real
// controllers. A test that reports or spawns first passes the fixture's score to
// InitializeController, directly or through Start, and then reads the counts from that same
// object. The helper here returns a builder, not a list, since the spawn data owns its settings
// through unique_ptr and a fresh list has to be made on each call.
std::function<std::vector<TargetSpawnData>()> OneHpSphere() {
    return [] {
        std::vector<TargetSpawnData> list;
        list.emplace_back(TargetShape::Sphere, TargetParameters(1, 100, 1, false, false, false),
                          std::make_unique<TargetStaticObject::Settings>(1),
                          std::vector<std::unique_ptr<TargetBehaviourParameterBase>>{});
        return list;
    };
}

class TaskControllerBaseTest : public TaskFixture {};

TEST_F(TaskControllerBaseTest, FeedCountsShotsHitsKillsAndRaisesEvents) {
    ProbeTask task;
    task.InitializeController(&score);
    int fired = 0, hit = 0, destroyed = 0;
    task.WeaponFiredCallback.Add([&] { ++fired; });
    int hitId = task.TargetHitCallback.Add([&] { ++hit; });
    task.TargetDestroyedCallback.Add([&] { ++destroyed; });

    task.OnWeaponFired();
    task.OnTargetHit(0);
    task.OnTargetHit(150);
    // Both calls add their time to the list and raise the callback, but only the true one is a
    // kill, so destroyed reaches 2 while KillCount stays at 1.
    task.OnTargetDestroyed(true, 1.5f);
    task.OnTargetDestroyed(false, 0.5f);
    EXPECT_EQ(score.WeaponFireCount(), 1);
    EXPECT_EQ(score.HitCount(), 2) << "a hit worth 0 still counts";
    EXPECT_EQ(score.Score(), 150);
    EXPECT_EQ(score.KillCount(), 1) << "an expiry is no kill";
    EXPECT_EQ(score.ListKillTime(), (std::vector<float>{1.5f, 0.5f})) << "but its age counts";
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(hit, 2);
    EXPECT_EQ(destroyed, 2);
    task.TargetHitCallback.Remove(hitId);
    task.OnTargetHit(1);
    EXPECT_EQ(hit, 2);
}

TEST_F(TaskControllerBaseTest, CallbacksMayUnsubscribeWhileRaised) {
    ProbeTask task;
    task.InitializeController(&score);
    std::vector<int> calls;
    // Declared ahead of the first callback, which captures it by reference: the id is known only
    // once the second Add has returned.
    int second = 0;
    task.TargetHitCallback.Add([&] {
        calls.push_back(1);
        task.TargetHitCallback.Remove(second);
        // A callback added during a raise waits for the next one. The first hit gives {1}; the
        // second calls 1 and the 3 added before, while the 3 it adds itself waits again, which
        // gives {1, 1, 3}. Removing the same id a second time must do no harm.
        task.TargetHitCallback.Add([&] { calls.push_back(3); });
    });
    second = task.TargetHitCallback.Add([&] { calls.push_back(2); });
    task.OnTargetHit(1);
    EXPECT_EQ(calls, (std::vector<int>{1})) << "removed during the raise: not called";
    task.OnTargetHit(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST_F(TaskControllerBaseTest, ScoreSaturatesInsteadOfWrapping) {
    ProbeTask task;
    task.InitializeController(&score);
    task.OnTargetHit(2'000'000'000);
    // The sum of 4,000,000,000 is above the 32-bit maximum of 2,147,483,647; wrapping would show
    // as -294,967,296.
    task.OnTargetHit(2'000'000'000);
    EXPECT_EQ(score.Score(), INT32_MAX);
}

TEST_F(TaskControllerBaseTest, SpawnClampsTheDefinitionIndexAndMissingTemplatesFail) {
    ProbeTask task;
    task.InitializeController(&score);
    int built = 0;
    task.makeDefinition = [&] {
        ++built;
        return OneHpSphere()();
    };
    EXPECT_NE(task.Spawn(), nullptr);
    EXPECT_NE(task.SpawnAt(-5, {0, 1, 5}), nullptr);
    // The list has one entry, so -5 and 7 both end at index 0.
    EXPECT_NE(task.SpawnAt(7, {0, 1, 5}), nullptr);
    EXPECT_EQ(built, 1) << "definitions are built once per copy";

    // Replaces the templates the fixture registered with an empty set, so the lookup for the
    // sphere fails. The log capture has to exist before the spawn that writes the message.
    TargetManager::Initialize({});
    engine::LogCapture log;
    EXPECT_EQ(task.SpawnAt(0, {0, 1, 5}), nullptr);
    EXPECT_TRUE(log.Contains("no target template of shape Sphere"));
}

TEST_F(TaskControllerBaseTest, ReplacementIsSpawnedBeforeTheDestroyedTargetLeaves) {
    TaskReflex task;
    task.range = 1;
    task.heightRange = {3, 3};
    Start(task);
    TargetBase* old = Targets().front();
    engine::Vector3 where = PositionOf(old);
    // Fetched before the shot, while the old target is still whole; later only the pointer is
    // compared.
    engine::Collider* oldCollider =
        old->GetGameObject()->GetComponentInChildren<engine::Collider>();
    bool oldSeenDuringReport = false;
    size_t liveDuringReport = 0;
    task.TargetDestroyedCallback.Add([&] {
        auto found = engine::Physics::OverlapSphere(where, 0.1f, TargetLayers::ShootableMask());
        // The replacement may stand in the same small sphere, so finding something proves nothing;
        // the search has to contain the old collider itself.
        oldSeenDuringReport = std::find(found.begin(), found.end(), oldCollider) != found.end();
        // The old target has already left the active list here although its collider still stands,
        // so the one counted is the replacement.
        liveDuringReport = Targets().size();
    });
    Shoot(old);
    EXPECT_TRUE(oldSeenDuringReport) << "the old target still stands during its report";
    EXPECT_EQ(liveDuringReport, 1u) << "and its replacement is already there";
    EXPECT_EQ(Targets().size(), 1u);
    EXPECT_NE(Targets().front(), old);
}

TEST_F(TaskControllerBaseTest, KillingEveryTargetAtSpawnKeepsTheCount) {
    TaskReflex task;
    Start(task);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(Targets().size(), 1u);
        Shoot(Targets().front());
    }
    // The loop checks the manager's list without letting time pass. After a step the scene itself
    // is searched, which would also show killed targets that linger as objects.
    harness.Step();
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<TargetBase>().size(), 1u);
}

TEST_F(TaskControllerBaseTest, ExpiredTargetsAreReplacedInHitGenTasks) {
    ProbeTask task;
    task.InitializeController(&score);
    task.replaceDestroyed = true;
    task.makeDefinition = [] {
        std::vector<TargetSpawnData> list;
        list.emplace_back(
            TargetShape::Sphere, TargetParameters(1, 100, 1, false, false, false),
            std::make_unique<TargetStaticObject::Settings>(1),
            BehaviourList(std::make_unique<BehaviourLifetimeConstant::Settings>(0.5f)));
        return list;
    };
    task.Spawn();
    harness.StepSeconds(5.0f);
    // A lifetime of 0.5 s allows about ten expiries in 5 s; asking for eight leaves room for the
    // steps lost between a spawn and its expiry.
    EXPECT_GE(task.destroyed.size(), 8u);
    EXPECT_EQ(Targets().size(), 1u);
    EXPECT_EQ(score.KillCount(), 0);
}

TEST_F(TaskControllerBaseTest, CloneCopiesSavedFieldsAndNotRunState) {
    TaskScatter asset;
    asset.range = 20;
    asset.scatterCount = 7;
    asset.scatterRange = {3, 9};
    asset.taskId = "Scatter";
    asset.scatter = true;  // run-time state never travels with the asset
    asset.targetCount = 5;
    auto copy = asset.Clone();
    // Clone returns a base pointer, so the cast proves that the concrete type is kept. The copy
    // still owns the object.
    auto* scatter = dynamic_cast<TaskScatter*>(copy.get());
    ASSERT_NE(scatter, nullptr);
    EXPECT_EQ(scatter->range, 20);
    EXPECT_EQ(scatter->scatterCount, 7);
    EXPECT_EQ(scatter->scatterRange, (engine::Vector2{3, 9}));
    EXPECT_EQ(scatter->taskId, "Scatter");
    EXPECT_FALSE(scatter->scatter);
    EXPECT_EQ(scatter->targetCount, 0);
    EXPECT_EQ(scatter->ScoreManager(), nullptr);
}

}  // namespace
