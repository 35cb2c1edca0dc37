// TaskFallingFlick: parameters, the wall, and the falling ball spawned above it.
#include "game/tasks/controllers/TaskFallingFlick.h"

#include "game/targets/behaviours/BehaviourMovementFall.h"
#include "game/targets/behaviours/BehaviourScaleRandom.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingFlickTarget.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Sets up balls that start above a wall and fall behind it. The five settings go out through
// GetGameParameters and come back through LoadCustomParameters in the same order. Initialize
// places the wall from height and distance, and SpawnTarget derives the start of each ball from
// the same two fields, so custom values have to be loaded before either runs. OnTaskStart fills
// the field by calling SpawnTarget targetCount times.
CustomParameterDataset TaskFallingFlick::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{3, 14});
    set.Add<CustomFloatParameter>(Description::TargetHeight, height, 0.1f, Vector2{3, 10});
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, engine::Vector2Int{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    return set;
}

void TaskFallingFlick::LoadCustomParameters(CustomParameterDataset& set) {
    // The three floats are told apart by order alone: reading them in another order than they were
    // added would put, say, the distance into range. A null result leaves the field as it was.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) height = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
}

void TaskFallingFlick::Initialize() {
    // The wall stands 2 nearer than the balls. With height 7 and distance 10 it goes to (0, 7, 8),
    // while the balls start at height 8.5 and depth 10.
    MovingFlickTarget::PlaceScenery(wallTemplate, {0, height, distance - 2});
}

std::vector<TargetSpawnData> TaskFallingFlick::GetTargetDefinition() {
    return MovingFlickTarget::Definition(
        TargetParameters(1, 100, 1, false, false, false),
        BehaviourList(std::make_unique<BehaviourMovementFall::Settings>(1.0f, 1.0f, 500.0f),
                      std::make_unique<BehaviourScaleRandom::Settings>(sizeRange),
                      std::make_unique<BehaviourScoreLinearReduction::Settings>(2000, 1000, 2.0f)));
}

void TaskFallingFlick::OnTaskStart() {
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskFallingFlick::SpawnTarget() {
    SpawnTarget(0, {StaticFlickTarget::RandomAcross(range), height + 1.5f, distance});
}
