// TaskSpeedFlick: parameters and the centre/field alternation.
#include "game/tasks/controllers/TaskSpeedFlick.h"

#include "game/tasks/Description.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Switches between a target at a fixed centre point and one at a random place in the field, both
// at the same depth. The center flag holds the turn: OnTaskStart sets it and SpawnTarget() flips
// it on each call. The set built here and the loader below must agree on entry order.
CustomParameterDataset TaskSpeedFlick::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, width, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>(Description::CenterTargetHeight, height, 0.1f, Vector2{2, 10});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{2, 14});
    set.Add<CustomRangeParameter>(Description::SpawnFieldHeight, heightRange, 0.1f, Vector2{2, 15});
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    return set;
}

// Width, centre height and distance are all floats, so swapping two of these lines would swap
// their values without an error. The same goes for the two ranges.
void TaskSpeedFlick::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) width = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) height = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
}

std::vector<TargetSpawnData> TaskSpeedFlick::GetTargetDefinition() {
    return StaticFlickTarget::Definition(1.0f, sizeRange);
}

void TaskSpeedFlick::OnTaskStart() {
    // Set on every start, so a run opens with the centre target even if the last one ended on the
    // other turn.
    center = true;
    SpawnTarget();
}

void TaskSpeedFlick::SpawnTarget() {
    // The centre position is the default and is replaced only on a field turn, giving centre,
    // field, centre and so on.
    engine::Vector3 position{0, height, distance};
    if (!center)
        position = {StaticFlickTarget::RandomAcross(width),
                    StaticFlickTarget::RandomIn(heightRange), distance};
    // Flipped before spawning, so the order holds whatever the spawn sets off.
    center = !center;
    SpawnTarget(0, position);
}
