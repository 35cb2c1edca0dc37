// TaskTargetSwitchBase: parameters, the strafing balls and their placement.
#include "game/tasks/controllers/TaskTargetSwitchBase.h"

#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourMovementSwitchStrafe.h"
#include "game/targets/behaviours/BehaviourScaleRandom.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingTargetKinds.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Gives target-switching tasks their shared parameters, ball definition and placement. A derived
// class supplies the allowed heights through HeightLimits(), and the rest is common. Loaded fields
// feed the definition and each spawn, so loading has to come before both. The set built here and
// the loader below must change together, entry by entry.
CustomParameterDataset TaskTargetSwitchBase::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomIntParameter>(Description::TargetHp, hp, engine::Vector2Int{1, 120});
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, engine::Vector2Int{1, 15});
    set.Add<CustomRangeParameter>(Description::TargetDistance, distanceRange, 0.1f, Vector2{2, 14});
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    // The limits come from a virtual call, so each derived task can fit them to its stage;
    // TaskTargetSwitch allows 2 to 10.
    set.Add<CustomRangeParameter>(Description::TargetHeight, heightRange, 0.1f, HeightLimits());
    set.Add<CustomRangeParameter>(Description::TurnTime, turnTimeRange, 0.1f, Vector2{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetSpeed, speedRange, 0.1f, Vector2{0, 10});
    return set;
}

// Hit points come before the ball count, and the ranges run distance, size, height, turn time,
// speed. Requests name only a type, so a changed order would fill the wrong fields. A null result
// keeps the old value.
void TaskTargetSwitchBase::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) hp = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) distanceRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) turnTimeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) speedRange = p->Value();
}

std::vector<TargetSpawnData> TaskTargetSwitchBase::GetTargetDefinition() {
    std::vector<TargetSpawnData> list;
    // The balls can be killed, as the fourth argument is false, and the fifth is true for any hp
    // other than 1. Scale is 1 here because sizeRange is handed to BehaviourScaleRandom. The
    // strafe bounds are half the range on either side of x = 0, so 12 gives -6 to 6.
    list.emplace_back(
        TargetShape::Sphere, TargetParameters(hp, 100, 1, false, hp != 1, false),
        std::make_unique<TargetStaticObject::Settings>(1),
        BehaviourList(std::make_unique<BehaviourMovementSwitchStrafe::Settings>(
                          speedRange, Vector2{-range * 0.5f, range * 0.5f}, turnTimeRange),
                      std::make_unique<BehaviourScaleRandom::Settings>(sizeRange),
                      MovingTargetKinds::SwitchingScore()));
    return list;
}

void TaskTargetSwitchBase::OnTaskStart() {
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskTargetSwitchBase::SpawnTarget() {
    // Every ball gets its own x, height and depth, drawn in that order. No overlap check is made,
    // so two balls may start close together.
    SpawnTarget(0,
                {StaticFlickTarget::RandomAcross(range), StaticFlickTarget::RandomIn(heightRange),
                 StaticFlickTarget::RandomIn(distanceRange)});
}
