// TaskReflex360: parameters and ring spawn.
#include "game/tasks/controllers/TaskReflex360.h"

#include <cmath>

#include "game/tasks/Description.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Surrounds the origin with still targets, each at its own random angle, radius and height.
// OnTaskStart places the first group by calling SpawnTarget() once per target. The parameter set
// built here and the loader below must keep the same entry order, as the three ranges share one
// type.
CustomParameterDataset TaskReflex360::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, engine::Vector2Int{0, 20});
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::TargetDistance, radiusRange, 0.1f, Vector2{1, 14});
    set.Add<CustomRangeParameter>(Description::TargetHeight, heightRange, 0.1f, Vector2{1, 12});
    return set;
}

void TaskReflex360::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) radiusRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
}

std::vector<TargetSpawnData> TaskReflex360::GetTargetDefinition() {
    return StaticFlickTarget::Definition(1.0f, sizeRange);
}

void TaskReflex360::OnTaskStart() {
    // The lower limit of targetCount is 0, in which case the loop places nothing.
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskReflex360::SpawnTarget() {
    float a = StaticFlickTarget::RandomWholeAngle();
    float r = StaticFlickTarget::RandomIn(radiusRange);
    float y = StaticFlickTarget::RandomIn(heightRange);
    // Polar to Cartesian in the x/z plane: angle 0 lies on +x and a quarter turn on +z, so r = 8
    // at a quarter turn gives (0, y, 8). Height is left out of the radius.
    SpawnTarget(0, {r * std::cos(a), y, r * std::sin(a)});
}
