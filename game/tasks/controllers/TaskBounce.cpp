// TaskBounce: parameters, the bouncing ball and its field-box spawn.
#include "game/tasks/controllers/TaskBounce.h"

#include "game/targets/behaviours/BehaviourMovementJump.h"
#include "game/targets/behaviours/BehaviourScaleRandom.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingFlickTarget.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Runs a field of balls that bounce sideways and lose value while they live. The settings go from
// the fields into a parameter set and come back through LoadCustomParameters; the target
// definition and the spawn points are then worked out from the fields. Both parameter methods must
// list the settings in the same order. OnTaskStart makes the first balls, each placed by the
// SpawnTarget without arguments.
CustomParameterDataset TaskBounce::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::TargetSpawnWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomIntParameter>(Description::TargetCount, count, engine::Vector2Int{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetDistance, distanceRange, 0.1f, Vector2{2, 14});
    // Size is the only setting here with a conversion function, so the function must move along
    // with it if the entries are rearranged.
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::TargetHeight, heightRange, 0.1f, Vector2{1, 8});
    set.Add<CustomRangeParameter>(Description::JumpHeight, jumpHeightRange, 0.1f, Vector2{1, 5});
    set.Add<CustomRangeParameter>(Description::TargetSpeed, speedRange, 0.1f, Vector2{0, 15});
    set.Add<CustomFloatParameter>(Description::GravityModifier, gravityModifier, 0.1f,
                                  Vector2{0, 5});
    return set;
}

void TaskBounce::LoadCustomParameters(CustomParameterDataset& set) {
    // A parameter that cannot be fetched leaves its field at the current value.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) count = p->Value();
    // The next five parameters share one type, so swapping two of these lines still compiles but
    // would exchange their values, such as distance and size.
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) distanceRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) jumpHeightRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) speedRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) gravityModifier = p->Value();
}

// The fields are read when this runs, so custom values must be loaded before it to reach the
// balls. `range` sets the movement limits to both sides of zero: 10 lets a ball travel from -10 to
// 10, while it spawns only between -5 and 5. A hit starts at 2000 and is down to 1000 at 10
// seconds.
std::vector<TargetSpawnData> TaskBounce::GetTargetDefinition() {
    return MovingFlickTarget::Definition(
        TargetParameters(1, 100, 1, false, false, false),
        BehaviourList(
            std::make_unique<BehaviourMovementJump::Settings>(
                jumpHeightRange, speedRange, Vector2{-range, range}, gravityModifier),
            std::make_unique<BehaviourScaleRandom::Settings>(sizeRange),
            std::make_unique<BehaviourScoreLinearReduction::Settings>(2000, 1000, 10.0f)));
}

void TaskBounce::OnTaskStart() {
    // Custom values give at least 1 ball; a count of 0 or less would spawn none.
    for (int i = 0; i < count; ++i) SpawnTarget();
}

void TaskBounce::SpawnTarget() {
    // Calls the inherited overload, which this override would hide without the using-declaration
    // in the class. Braces fix the order of the draws: across, height, then distance.
    SpawnTarget(0,
                {StaticFlickTarget::RandomAcross(range), StaticFlickTarget::RandomIn(heightRange),
                 StaticFlickTarget::RandomIn(distanceRange)});
}
