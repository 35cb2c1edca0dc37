// TaskMultiBotsPlus: parameters, the fan stage and placement with an overlap test.
#include "game/tasks/controllers/TaskMultiBotsPlus.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "game/play/StageManager.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingTargetKinds.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;
using engine::Vector3;

// Places standing bots at random in a field that gets wider with depth. Initialize fits the stage
// to botHeight and distanceRange, and SpawnTarget uses the same two fields, so stage and bots
// agree only if the parameters are loaded before both. OnTaskStart spawns the bots one after
// another, which lets each be tested against those before it. The target definition lists a score
// behaviour but no movement.
CustomParameterDataset TaskMultiBotsPlus::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::FloorHeight, botHeight, 0.1f, Vector2{-3, 0},
                                  [](float v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomIntParameter>(Description::BotCount, count, engine::Vector2Int{1, 30});
    set.Add<CustomRangeParameter>(Description::SpawnFieldDepth, distanceRange, 0.1f,
                                  Vector2{2, 28});
    return set;
}

void TaskMultiBotsPlus::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) botHeight = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) count = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) distanceRange = p->Value();
}

void TaskMultiBotsPlus::Initialize() {
    OfficialStageInstance* stage = StageManager::ActivateStage(OfficialStageType::Fan);
    if (!stage) return;  // a scene without stages: the bots still spawn
    // NaN fills the axes that a call is not meant to set. It compares unequal even to itself, so
    // code that looks for it needs std::isnan, not ==.
    constexpr float keep = std::numeric_limits<float>::quiet_NaN();
    stage->MoveStageObject(0, keep, botHeight, keep);
    stage->MoveStageObject(1, keep, keep, distanceRange.y + 3);
}

std::vector<TargetSpawnData> TaskMultiBotsPlus::GetTargetDefinition() {
    std::vector<TargetSpawnData> list;
    list.emplace_back(TargetShape::Bot, TargetParameters(1, 100, 1, false, false, false),
                      MovingTargetKinds::FlickBotSettings(),
                      BehaviourList(MovingTargetKinds::FlickBotScore()));
    return list;
}

void TaskMultiBotsPlus::OnTaskStart() {
    for (int i = 0; i < count; ++i) SpawnTarget();
}

void TaskMultiBotsPlus::SpawnTarget() {
    Vector3 position;
    for (int trial = 1; trial <= OVERLAP_TRIAL_COUNT; ++trial) {
        float z = StaticFlickTarget::RandomIn(distanceRange);
        // z has to be drawn first because the limits of x depend on it: -12 to 12 at depth 8, -22
        // to 22 at depth 18.
        float x = engine::Random::Range(-(z + 4), z + 4);  // the field widens with depth
        position = {x, botHeight + 1, z};
        // The test point lies 1 above the spawn position, so its radius of 1 reaches down to
        // botHeight + 1 and stays clear of the floor at botHeight. The tenth candidate is accepted
        // without a test, so a crowded field still gets its bots.
        if (trial == OVERLAP_TRIAL_COUNT ||
            StaticFlickTarget::IsFree({x, botHeight + 2, z}, 1.0f, count + 5))
            break;
    }
    SpawnTarget(0, position);
}
