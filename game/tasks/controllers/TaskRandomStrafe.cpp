// TaskRandomStrafe: parameters, the strafing ball and its field-box spawn.
#include "game/tasks/controllers/TaskRandomStrafe.h"

#include "game/targets/behaviours/BehaviourMovementSwitchStrafe.h"
#include "game/targets/behaviours/BehaviourScaleRandom.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingFlickTarget.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Puts up several balls that strafe inside a box and publishes the numbers that shape them. The
// set built here and the loader below are two halves of one format, so their entries must keep the
// same order. The loaded fields then feed both the target definition and the random position of
// each spawn. Loading has to come first, because both read the fields at the moment they run.
CustomParameterDataset TaskRandomStrafe::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomIntParameter>(Description::TargetHp, hp, engine::Vector2Int{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetDistance, distanceRange, 0.1f, Vector2{2, 14});
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::TargetHeight, heightRange, 0.1f, Vector2{2, 10});
    set.Add<CustomRangeParameter>(Description::TurnTime, turnTimeRange, 0.1f, Vector2{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetSpeed, speedRange, 0.1f, Vector2{1, 10});
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, engine::Vector2Int{1, 10});
    return set;
}

// Entries are asked for by type, so the five ranges are told apart by order alone: distance, size,
// height, turn time, speed. A null result leaves the field at its earlier value.
void TaskRandomStrafe::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) hp = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) distanceRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) turnTimeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) speedRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
}

std::vector<TargetSpawnData> TaskRandomStrafe::GetTargetDefinition() {
    // The lane is centred on x = 0, so a range of 12 gives -6 to 6. The third argument stays 1
    // while sizeRange reaches the ball through BehaviourScaleRandom. The fifth is false only when
    // hp is 1.
    return MovingFlickTarget::Definition(
        TargetParameters(hp, 100, 1, false, hp != 1, true),
        BehaviourList(
            std::make_unique<BehaviourMovementSwitchStrafe::Settings>(
                speedRange, Vector2{-range * 0.5f, range * 0.5f}, turnTimeRange),
            std::make_unique<BehaviourScaleRandom::Settings>(sizeRange),
            std::make_unique<BehaviourScoreLinearReduction::Settings>(2000, 1000, 10.0f)));
}

void TaskRandomStrafe::OnTaskStart() {
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskRandomStrafe::SpawnTarget() {
    // This is the two-argument overload from the base, not a recursive call. Braced values are
    // evaluated left to right, so x, height and depth are drawn in that order.
    SpawnTarget(0,
                {StaticFlickTarget::RandomAcross(range), StaticFlickTarget::RandomIn(heightRange),
                 StaticFlickTarget::RandomIn(distanceRange)});
}
