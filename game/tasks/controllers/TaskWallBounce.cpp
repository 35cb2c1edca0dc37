// TaskWallBounce: parameters and the bouncing balls.
#include "game/tasks/controllers/TaskWallBounce.h"

#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourMovementWallBounce.h"
#include "game/targets/behaviours/BehaviourScaleRandom.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingTargetKinds.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Sets up balls that move inside a rectangle given by range and heightRange at a fixed distance.
// The same fields feed both the movement limits in the definition and the random start position in
// SpawnTarget, so the two must keep using them alike or balls would start outside their own
// bounds. Parameters are written and loaded in the same order, and OnTaskStart spawns targetCount
// balls.
CustomParameterDataset TaskWallBounce::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomIntParameter>(Description::TargetHp, hp, engine::Vector2Int{1, 600});
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, engine::Vector2Int{1, 20});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{2, 14});
    // sizeRange is added as it stands; the division by ten is only handed over as a function for
    // the parameter to use, not applied here.
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::TargetHeight, heightRange, 0.1f, Vector2{2, 12});
    set.Add<CustomRangeParameter>(Description::TurnTime, turnTimeRange, 0.1f, Vector2{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetSpeed, speedRange, 0.1f, Vector2{0, 10});
    return set;
}

void TaskWallBounce::LoadCustomParameters(CustomParameterDataset& set) {
    // Each read takes the next entry, so these lines mirror the Add calls one for one. A null
    // result keeps the field's current value.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) hp = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    // Four ranges follow in a row with the same type; exchanging two would compile but put sizes
    // into heights or turn times into speeds.
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) turnTimeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) speedRange = p->Value();
}

std::vector<TargetSpawnData> TaskWallBounce::GetTargetDefinition() {
    // The width is turned into limits around x = 0: a range of 14 gives -7 to 7. The flag hp != 1
    // is false only for a ball with a single hit point. The settings objects are built new on
    // every call, from the field values at that moment, so custom values have to be loaded before
    // this runs to take effect.
    std::vector<TargetSpawnData> list;
    // The killing hit is worth 1000 times the multiplier, the others 200.
    list.emplace_back(TargetShape::Sphere, TargetParameters(hp, 100, 1, false, hp != 1, false),
                      std::make_unique<TargetStaticObject::Settings>(1),
                      BehaviourList(std::make_unique<BehaviourMovementWallBounce::Settings>(
                                        speedRange, Vector2{-range * 0.5f, range * 0.5f},
                                        heightRange, turnTimeRange),
                                    std::make_unique<BehaviourScaleRandom::Settings>(sizeRange),
                                    MovingTargetKinds::TimeConstantScore(true, 1000)));
    return list;
}

void TaskWallBounce::OnTaskStart() {
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskWallBounce::SpawnTarget() {
    // Width and height are drawn separately for each ball, while the depth is the same for all of
    // them.
    SpawnTarget(0, {StaticFlickTarget::RandomAcross(range),
                    StaticFlickTarget::RandomIn(heightRange), distance});
}
