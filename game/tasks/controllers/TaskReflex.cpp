// TaskReflex: parameters and field spawn.
#include "game/tasks/controllers/TaskReflex.h"

#include "game/tasks/Description.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Puts up a still target at a random spot on a flat field at one depth. Size travels in the target
// definition, while width, height and depth are applied at each spawn. The set built here and the
// loader below must list their entries in the same order.
CustomParameterDataset TaskReflex::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{2, 14});
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::VerticalSpawnRange, heightRange, 0.1f,
                                  Vector2{2, 10});
    return set;
}

// Two floats and two ranges arrive, and within each type only the order tells them apart: width
// before distance, size before height. An absent entry keeps the current value.
void TaskReflex::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
}

std::vector<TargetSpawnData> TaskReflex::GetTargetDefinition() {
    return StaticFlickTarget::Definition(1.0f, sizeRange);
}

void TaskReflex::OnTaskStart() {
    SpawnTarget();
}

void TaskReflex::SpawnTarget() {
    float x = StaticFlickTarget::RandomAcross(range);
    float y = StaticFlickTarget::RandomIn(heightRange);
    // Depth is the plain field, not a random draw, so targets differ only in x and y.
    SpawnTarget(0, {x, y, distance});
}
