// GameMode: custom values from an old record, accuracy, and the GameController members the
// legacy code calls.
#include "legacy/GameMode.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/testing/Harness.h"
#include "game/play/GameController.h"
#include "legacy/modes/MultiShot.h"
#include "legacy/modes/NarrowStrafe.h"
#include "legacy/modes/VerticalBots.h"

namespace {

class CustomValues : public ::testing::Test {
protected:
    void TearDown() override { GameController::customTask.reset(); }
    void SetRecord(std::vector<float> floats, std::vector<engine::Vector2> vectors = {}) {
        auto values = std::make_shared<CustomTaskValues>();
        values->varFloat = std::move(floats);
        values->varVector = std::move(vectors);
        GameController::customTask = values;
    }
    engine::Harness harness;
};

}  // namespace

TEST_F(CustomValues, WithoutARecordTheModeKeepsItsEditorValues) {
    engine::GameObject* object = engine::GameObject::Create("Mode");
    auto* m = object->AddComponent<VerticalBots>();
    m->hp = 33;
    harness.Step();
    EXPECT_EQ(m->hp, 33);
}

TEST_F(CustomValues, AnOldRecordReachesTheFieldsInDescriptorOrderWithItsConversions) {
    // VerticalBots: width, HP, count, head multiplier, bottom, top, distance.
    SetRecord({12.7f, 150.9f, 4.2f, 3.6f, -5.5f, 6.5f, 20.25f}, {{2.5f, 4.5f}, {3, 7}});
    engine::GameObject* object = engine::GameObject::Create("Mode");
    auto* m = object->AddComponent<VerticalBots>();
    float mid = m->mid;
    harness.Step();                 // the first step of the component takes the values
    EXPECT_FLOAT_EQ(m->range, 12);  // whole
    EXPECT_EQ(m->hp, 150);          // int truncates
    EXPECT_EQ(m->targetCount, 4);
    EXPECT_EQ(m->headShotMultiplier, 3);
    EXPECT_FLOAT_EQ(m->lower, -5.5f);
    EXPECT_FLOAT_EQ(m->upper, 6.5f);  // the sixth value is the top platform
    EXPECT_FLOAT_EQ(m->distance, 20.25f);
    EXPECT_FLOAT_EQ(m->mid, mid);  // no stored value of its own
    EXPECT_EQ(m->turnTimeRange, (engine::Vector2{2.5f, 4.5f}));
    EXPECT_EQ(m->speedRange, (engine::Vector2{3, 7}));
}

TEST_F(CustomValues, ConversionsOfRatesSizesAndTimes) {
    // int-first then divide: 55.9 -> 55 -> 0.55
    SetRecord({20, 10, 5, 4, 6, 55.9f, 30.2f, 7.8f, 2, 3}, {{5, 10}, {2, 6}});
    NarrowStrafe narrow;
    narrow.SetCustomTrainingData();
    EXPECT_FLOAT_EQ(narrow.jumpRate, 0.55f);
    EXPECT_FLOAT_EQ(narrow.crouchRate, 0.30f);
    EXPECT_FLOAT_EQ(narrow.crouchSize, 0.7f);
    EXPECT_EQ(narrow.targetCount, 2);
    EXPECT_EQ(narrow.turnTimeRange, (engine::Vector2{0.5f, 1.0f}));  // tenths
    EXPECT_EQ(narrow.crouchTimeRange, (engine::Vector2{0.2f, 0.6f}));

    // MultiShot: size in tenths; grow time is the whole of half the value.
    SetRecord({9.9f, 7.5f, 15, 7, 12.6f}, {{3, 8}});
    MultiShot multi;
    multi.SetCustomTrainingData();
    EXPECT_FLOAT_EQ(multi.width, 9);
    EXPECT_FLOAT_EQ(multi.distance, 7);
    EXPECT_FLOAT_EQ(multi.size, 1.5f);
    EXPECT_FLOAT_EQ(multi.growTime, 3);  // trunc(7 x 0.5)
    EXPECT_FLOAT_EQ(multi.targetCount, 12);
    EXPECT_EQ(multi.heightRange, (engine::Vector2{3, 8}));
}

TEST_F(CustomValues, ShortLongAndNonFiniteRecordsNeverBreakTheMode) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    VerticalBots defaults;

    SetRecord({16});  // fewer values than fields: only those it has
    VerticalBots a;
    a.SetCustomTrainingData();
    EXPECT_FLOAT_EQ(a.range, 16);
    EXPECT_EQ(a.hp, defaults.hp);
    EXPECT_EQ(a.speedRange, defaults.speedRange);

    SetRecord({16, 30, 2, 2, -1, 1, 9, 99, 98, 97}, {{2, 3}, {4, 5}, {6, 7}});  // extra values
    VerticalBots b;
    b.SetCustomTrainingData();
    EXPECT_FLOAT_EQ(b.distance, 9);
    EXPECT_EQ(b.speedRange, (engine::Vector2{4, 5}));

    SetRecord({nan, 1e30f, -inf}, {{nan, 1}});
    VerticalBots c;
    c.SetCustomTrainingData();
    EXPECT_FLOAT_EQ(c.range, defaults.range);          // NaN keeps the editor value
    EXPECT_EQ(c.hp, std::numeric_limits<int>::max());  // saturates, never wraps
    EXPECT_EQ(c.targetCount, defaults.targetCount);    // infinite keeps it
    EXPECT_EQ(c.turnTimeRange, defaults.turnTimeRange);
}

TEST(GameModeAccuracy, HitsPerShotOfThePlaySceneCounters) {
    engine::Harness harness;
    VerticalBots mode;
    EXPECT_FLOAT_EQ(mode.GetAccuracy(), 0);  // no play scene
    engine::GameObject* object = engine::GameObject::Create("GameController");
    object->SetActive(false);  // the counters only; no run starts
    auto* gc = object->AddComponent<GameController>();
    GameController::instance = gc;
    EXPECT_FLOAT_EQ(mode.GetAccuracy(), 0);  // no shots
    gc->ShootCount = 8;
    gc->HitCount = 3;
    EXPECT_FLOAT_EQ(mode.GetAccuracy(), 37.5f);
    GameController::instance = nullptr;
}

TEST(GameControllerLegacyMembers, ReportsAndStageCallsDoNothing) {
    engine::Harness harness;
    GameController::TargetDestroyed(1.5f);
    GameController::TargetMissed(0.0f);
    GameController::SwitchStage(2);
    EXPECT_EQ(GameController::GetEditableStageObject(0), nullptr);
    EXPECT_EQ(GameController::GetEditableStageObject(-1), nullptr);
    EXPECT_FALSE(GameController::customTask);
}
