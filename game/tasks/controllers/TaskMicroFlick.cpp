// TaskMicroFlick: parameters and the centre/disc alternation.
#include "game/tasks/controllers/TaskMicroFlick.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

namespace {
// Alternates between a target at the centre and one at a random spot on the disc around it. The
// flag center carries this from spawn to spawn: OnTaskStart sets it, so the first target stands in
// the middle, and SpawnTarget flips it each time. Only one target is put up at the start.
constexpr float DegToRad = 0.017453292f;
}

CustomParameterDataset TaskMicroFlick::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SecondTargetRange, range, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>(Description::CenterTargetHeight, height, 0.1f, Vector2{2, 10});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    return set;
}

void TaskMicroFlick::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) height = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
}

std::vector<TargetSpawnData> TaskMicroFlick::GetTargetDefinition() {
    return StaticFlickTarget::Definition(1.0f, sizeRange);
}

void TaskMicroFlick::OnTaskStart() {
    center = true;
    SpawnTarget();
}

void TaskMicroFlick::SpawnTarget() {
    // The angle is drawn on every spawn, the centre's included, so the draws stay in step.
    float a = engine::Random::Range(0.0f, 360.0f) * DegToRad;
    // Drawing the distance evenly favours the middle: with range 2.5, about half of the disc
    // targets lie within 1.25, which is a quarter of the disc's area.
    float r = center ? 0.0f : engine::Random::Range(0.0f, range);
    center = !center;
    // Sine goes to x and cosine to y, so an angle of 0 points straight up; 90 degrees with r = 2
    // and height 3 gives x = 2 and y = 3.
    SpawnTarget(0, {r * std::sin(a), height + r * std::cos(a), distance});
}
