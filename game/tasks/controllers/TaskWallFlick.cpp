// TaskWallFlick: parameters, the two walls, and the sliding ball spawned right of them.
#include "game/tasks/controllers/TaskWallFlick.h"

#include "game/targets/behaviours/BehaviourMovementWallShot.h"
#include "game/targets/behaviours/BehaviourScaleRandom.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingFlickTarget.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Places two walls and sends balls from beyond the right one across the gap until they pass the
// left one. Wall positions, start point and expiry limit are all computed from range and distance,
// so a change to one formula has to be checked against the others. The walls are placed once in
// Initialize, whereas each spawn reads the fields again.
CustomParameterDataset TaskWallFlick::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::WallDistance, range, 0.1f, Vector2{1, 28});
    // The lower limit of 3 keeps the walls, which stand 2 units nearer than the balls, at a depth
    // of at least 1.
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{3, 14});
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, engine::Vector2Int{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::TargetHeight, heightRange, 0.1f, Vector2{2, 10});
    set.Add<CustomRangeParameter>(Description::TargetSpeed, speedRange, 0.1f, Vector2{1, 10});
    return set;
}

void TaskWallFlick::LoadCustomParameters(CustomParameterDataset& set) {
    // The "wall distance" entry lands in range, and the target distance in distance; both are
    // floats, so their order matters.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) speedRange = p->Value();
}

void TaskWallFlick::Initialize() {
    // range and distance must already hold their final values here, since nothing in this class
    // moves the walls afterwards. By default the walls stand at x = -5 and x = 5 with depth 8, in
    // front of balls at depth 10.
    MovingFlickTarget::PlaceScenery(wallLeftTemplate, {-range * 0.5f, 1, distance - 2});
    MovingFlickTarget::PlaceScenery(wallRightTemplate, {range * 0.5f, 1, distance - 2});
}

std::vector<TargetSpawnData> TaskWallFlick::GetTargetDefinition() {
    // The ball expires one unit beyond the left wall.
    return MovingFlickTarget::Definition(
        TargetParameters(1, 100, 1, false, false, false),
        BehaviourList(std::make_unique<BehaviourMovementWallShot::Settings>(
                          -(range * 0.5f + 1), Vector2{0, 2}, speedRange),
                      std::make_unique<BehaviourScaleRandom::Settings>(sizeRange),
                      std::make_unique<BehaviourScoreLinearReduction::Settings>(2500, 1000, 3.0f)));
}

void TaskWallFlick::OnTaskStart() {
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskWallFlick::SpawnTarget() {
    // The start lies well outside the right wall: a range of 10 puts the ball at x = 11, 6 units
    // past the wall at x = 5, and it expires at x = -6.
    SpawnTarget(0, {range + 1, StaticFlickTarget::RandomIn(heightRange), distance});
}
