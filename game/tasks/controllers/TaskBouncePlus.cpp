// TaskBouncePlus: parameters, the bouncing ball and its placement.
#include "game/tasks/controllers/TaskBouncePlus.h"

#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourMovementJumpPlus.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingTargetKinds.h"

using engine::Vector2;

// Runs one ball that bounces between two side limits and earns score for as long as it is hit. The
// parameter set and the fields mirror each other in a fixed order, and both the definition and the
// spawn point are derived from those fields. OnTaskStart spawns the single ball.
CustomParameterDataset TaskBouncePlus::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::TargetMoveRange, range, 0.1f, Vector2{2, 14});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{1, 14});
    // Size, bounce height and speed carry a conversion function, while the other settings are
    // added without one.
    set.Add<CustomFloatParameter>(Description::TargetSize, size, 0.1f, Vector2{0.1f, 10},
                                  [](float v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomFloatParameter>(Description::FloorHeight, defaultHeight, 0.1f, Vector2{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetBounceHeight, jumpHeightRange, 0.1f,
                                  Vector2{0.1f, 9},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::TargetSpeed, speedRange, 0.1f, Vector2{0, 6},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomFloatParameter>(Description::GravityModifier, gravityModifier, 0.1f,
                                  Vector2{0, 5});
    return set;
}

void TaskBouncePlus::LoadCustomParameters(CustomParameterDataset& set) {
    // The first four parameters are all floats and the two after them both ranges, so a changed
    // order would compile and put values in the wrong fields. A parameter that cannot be fetched
    // leaves its field unchanged.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) size = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) defaultHeight = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) jumpHeightRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) speedRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) gravityModifier = p->Value();
}

std::vector<TargetSpawnData> TaskBouncePlus::GetTargetDefinition() {
    std::vector<TargetSpawnData> list;
    // Speed comes before jump height in these movement settings, the reverse of the parameter
    // set's order; both are Vector2, so the compiler would not notice a swap. A `range` of 6
    // bounds the ball at x = -6 and 6. The score override is off, so the 0 passed with it has no
    // effect.
    list.emplace_back(
        TargetShape::Sphere, TargetParameters(1, 100, size, true, false, false),
        std::make_unique<TargetStaticObject::Settings>(1),
        BehaviourList(std::make_unique<BehaviourMovementJumpPlus::Settings>(
                          speedRange, jumpHeightRange, Vector2{-range, range}, gravityModifier),
                      MovingTargetKinds::TimeConstantScore(false, 0)));
    return list;
}

void TaskBouncePlus::OnTaskStart() {
    SpawnTarget();
}

void TaskBouncePlus::SpawnTarget() {
    // Half the size is added so that the ball's underside, not its centre, starts at floor height:
    // floor 1 and size 1 give a centre at 1.5, size 2 gives 2. The x of 0 lies midway between the
    // side limits.
    SpawnTarget(0, {0, defaultHeight + size * 0.5f, distance});
}
