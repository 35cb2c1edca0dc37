// TaskMicro: parameters and the field spawn with its overlap test.
#include "game/tasks/controllers/TaskMicro.h"

#include "game/tasks/Description.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;
using engine::Vector3;

// Scatters small still targets at random over a flat field at one depth. OnTaskStart calls
// SpawnTarget targetCount times, and each call draws positions until one is free or the tries run
// out. The targets are spawned one by one, so that each new position can be tested against those
// already standing.
CustomParameterDataset TaskMicro::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, width, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{2, 14});
    set.Add<CustomFloatParameter>(Description::TargetSize, size, 0.1f, Vector2{0.1f, 2},
                                  [](float v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomIntParameter>(Description::MaxNumberOfTarget, targetCount,
                                engine::Vector2Int{1, 30});
    set.Add<CustomRangeParameter>(Description::TargetHeight, heightRange, 0.1f, Vector2{2, 15});
    return set;
}

void TaskMicro::LoadCustomParameters(CustomParameterDataset& set) {
    // These reads have to keep the order of GetGameParameters, since nothing but position
    // separates the three floats.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) width = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) size = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
}

std::vector<TargetSpawnData> TaskMicro::GetTargetDefinition() {
    return StaticFlickTarget::Definition(size, std::nullopt);
}

void TaskMicro::OnTaskStart() {
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskMicro::SpawnTarget() {
    int bufferSize = targetCount + 5;
    // Half the scale plus a margin of 0.1: a size of 0.35 is tested with a radius of 0.275.
    float radius = size * 0.5f + 0.1f;
    Vector3 candidate;
    // At most nine candidates are tested, since the tenth ends the loop before IsFree is called.
    // The loop therefore always leaves through break, with candidate holding the position drawn
    // last.
    for (int trial = 1; trial <= OVERLAP_TRIAL_COUNT; ++trial) {
        candidate = {StaticFlickTarget::RandomAcross(width),
                     StaticFlickTarget::RandomIn(heightRange), distance};
        // The last candidate is taken untested: a field too small still gets every target.
        if (trial == OVERLAP_TRIAL_COUNT ||
            StaticFlickTarget::IsFree(candidate, radius, bufferSize))
            break;
    }
    SpawnTarget(0, candidate);
}
