// TaskVerticalBots: parameters, the cube stage, the platforms and placement on them.
#include "game/tasks/controllers/TaskVerticalBots.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/play/StageManager.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/StageObjectTemplates.h"
#include "game/tasks/controllers/StaticFlickTarget.h"
#include "game/tasks/controllers/TrackingBot.h"

using engine::Vector2;

// Runs bots that strafe at one of three heights, with a platform placed at each height. The fields
// lower, mid, upper and distance are shared by the platform placement and the bot spawns, which is
// what keeps a bot level with its platform. The parameter set is written and loaded in one fixed
// order. OnTaskStart spawns the bots first and the platforms after them, and later spawns pick a
// height afresh.
CustomParameterDataset TaskVerticalBots::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomIntParameter>(Description::TargetHp, hp, engine::Vector2Int{1, 300});
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, engine::Vector2Int{1, 15});
    set.Add<CustomIntParameter>(Description::HeadshotMultiplier, headShotMultiplier,
                                engine::Vector2Int{1, 10});
    // All three heights have the same limits and nothing forces them into ascending order; the
    // rest of the code treats them simply as three heights.
    set.Add<CustomFloatParameter>(Description::BottomPlatform, lower, 0.1f, Vector2{-10, 10});
    set.Add<CustomFloatParameter>(Description::MiddlePlatform, mid, 0.1f, Vector2{-10, 10});
    set.Add<CustomFloatParameter>(Description::TopPlatform, upper, 0.1f, Vector2{-10, 10});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{2, 26});
    set.Add<CustomRangeParameter>(Description::TurnTime, turnTimeRange, 0.1f, Vector2{2, 10});
    set.Add<CustomRangeParameter>(Description::TargetSpeed, speedRange, 0.1f, Vector2{0, 10});
    return set;
}

void TaskVerticalBots::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) hp = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) headShotMultiplier = p->Value();
    // Five floats are loaded here (range, lower, mid, upper, distance) and only their position
    // tells them apart. The order follows GetGameParameters, not the header, which declares upper
    // before mid.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) lower = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) mid = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) upper = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) turnTimeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) speedRange = p->Value();
}

void TaskVerticalBots::Initialize() {
    StageManager::ActivateStage(OfficialStageType::Cube);
}

std::vector<TargetSpawnData> TaskVerticalBots::GetTargetDefinition() {
    return TrackingBot::Definition(hp, headShotMultiplier, range, speedRange, turnTimeRange);
}

void TaskVerticalBots::OnTaskStart() {
    // The bots have to come before the template lookup, since the early return below would
    // otherwise leave the task without targets.
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
    engine::Prefab platform = StageObjectTemplates::Find(platformTemplate);
    if (!platform) return;  // the bots still play without their platforms drawn
    // With the default fields the copies stand at (0, -4, 14), (0, 2, 14) and (0, 8, 14).
    for (float height : {lower, mid, upper}) engine::Instantiate(platform, {0, height, distance});
}

void TaskVerticalBots::SpawnTarget() {
    const float heights[] = {lower, mid, upper};
    // The clamp keeps the index inside the three-element array even if the draw returned its upper
    // bound 3. Index 1 gives mid, by default 2. Draws are independent, so several bots can share a
    // platform.
    float y = heights[std::clamp(engine::Random::Range(0, 3), 0, 2)];
    SpawnTarget(0, {StaticFlickTarget::RandomAcross(range), y, distance});
}
