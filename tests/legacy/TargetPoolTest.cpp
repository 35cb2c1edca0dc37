// TargetPool: copies prepared up front, oldest first, a new copy when empty, one return per
// target.
#include "legacy/TargetPool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "legacy/targets/TargetStatic.h"
#include "tests/legacy/LegacyTestScene.h"

using legacy_test::Counters;
using legacy_test::LegacyScene;

namespace {

// Follows target copies through the pool: queued by PrepareTarget, taken by SpawnTarget, handed
// back by Pool and taken again. The copies are counted by name over all objects, since queued ones
// are inactive but still exist. A prefab has to be prepared before the first spawn, because the
// pool makes its copies from it.
int CountObjects(const std::string& name, bool activeOnly) {
    int n = 0;
    for (engine::GameObject* go : engine::GameObject::AllObjects())
        if (go->Name() == name && (!activeOnly || go->ActiveSelf())) ++n;
    return n;
}

}  // namespace

class TargetPoolTest : public LegacyScene {};

TEST_F(TargetPoolTest, PrepareQueuesCountPlusTwoAndTheSixthSpawnMakesANewCopy) {
    Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
    // The "Add Instance" line is written with replays enabled; the next test runs without
    // Properties and expects none.
    Properties::instance->enableReplay = true;
    Counters scene;
    engine::Prefab sphere = scenes::LegacyTargetTemplate("TargetStatic");
    scene.pool->PrepareTarget(sphere, 3);
    // Three asked for plus two spare makes five.
    EXPECT_EQ(scene.pool->QueuedCount(), 5u);
    EXPECT_EQ(CountObjects(sphere.name, false), 5);
    EXPECT_EQ(CountObjects(sphere.name, true), 0) << "queued copies are inactive";

    engine::LogCapture log;
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < 5; ++i) spawned.push_back(scene.pool->SpawnTarget({float(i), 1, 5}));
    // Five spawns just empty the queue, so no copy has been added yet; the sixth finds it empty
    // and makes one.
    EXPECT_FALSE(log.Contains("Add Instance"));
    engine::GameObject* sixth = scene.pool->SpawnTarget({9, 1, 5});
    ASSERT_TRUE(sixth);
    EXPECT_TRUE(log.Contains("Add Instance"));
    EXPECT_EQ(CountObjects(sphere.name, false), 6);
    EXPECT_EQ(sixth->GetTransform()->Position(), (engine::Vector3{9, 1, 5}));
    for (auto* go : spawned) EXPECT_TRUE(go->ActiveSelf());

    // Returned targets come back oldest first; a second return of one target is ignored.
    scene.pool->Pool(spawned[2]);
    scene.pool->Pool(spawned[2]);
    scene.pool->Pool(spawned[0]);
    // Three returns of two different targets leave two in the queue, with spawned[2] ahead of
    // spawned[0].
    EXPECT_EQ(scene.pool->QueuedCount(), 2u);
    EXPECT_FALSE(spawned[2]->ActiveSelf());
    EXPECT_EQ(scene.pool->SpawnTarget({0, 2, 5}, {2, 2, 2}), spawned[2]);
    EXPECT_EQ(spawned[2]->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(scene.pool->SpawnTarget(), spawned[0]);
    // A spawn without arguments moves the copy to the origin, so its old position does not survive
    // reuse.
    EXPECT_EQ(spawned[0]->GetTransform()->Position(), engine::Vector3::zero());
    // The instance is static and would carry the replay setting into later tests.
    Properties::instance.reset();
}

TEST_F(TargetPoolTest, WithoutReplaysNoInstanceIsLoggedAndSpawnsRunTheCallbackBeforeInit) {
    Counters scene;
    scene.pool->PrepareTarget(scenes::LegacyTargetTemplate("TargetStatic"), 0);
    // Even a count of zero queues the two spare copies, so the third spawn below has to make a new
    // one.
    EXPECT_EQ(scene.pool->QueuedCount(), 2u);
    engine::LogCapture log;
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go =
            scene.pool->SpawnTarget<TargetStatic>({0, 1, 5}, {1, 1, 1}, [&](TargetStatic& t) {
                ++calls;
                t.scoreTimer = 99;  // Init runs after the callback and resets it
            });
        EXPECT_FLOAT_EQ(go->GetComponent<TargetStatic>()->scoreTimer, 0);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(log.Contains("Add Instance"));
}

TEST_F(TargetPoolTest, SpawnBeforeAnyPrepareGivesNothing) {
    Counters scene;
    engine::LogCapture log;
    EXPECT_EQ(scene.pool->SpawnTarget({0, 1, 5}), nullptr);
    EXPECT_TRUE(log.Contains("before any target was prepared"));
    scene.pool->PrepareTarget(engine::Prefab{}, 3);
    // An empty prefab queues nothing at all, not even the two spares.
    EXPECT_EQ(scene.pool->QueuedCount(), 0u);
}
