// TaskPressure: parameters, the spawn timer and the growing ball.
#include "game/tasks/controllers/TaskPressure.h"

#include "game/targets/behaviours/BehaviourScaleGrow.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingFlickTarget.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Feeds growing balls into a field one at a time. OnTaskStart puts up one at once; OnUpdate then
// adds another whenever timer has passed SPAWN_INTERVAL, until firstCount reaches targetCount.
// Both go through SpawnOne, which picks a random place at the set distance. The final size and the
// time to reach it come from size and growTime in GetTargetDefinition, so they have to be loaded
// before that call.
CustomParameterDataset TaskPressure::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, width, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{2, 14});
    set.Add<CustomFloatParameter>(Description::TargetSize, size, 0.1f, Vector2{0.1f, 2},
                                  [](float v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomFloatParameter>(Description::TimeUntilMaxSize, growTime, 0.1f, Vector2{0.5f, 5},
                                  [](float v) { return LegacyConversion::Half(v); });
    set.Add<CustomIntParameter>(Description::MaxNumberOfTarget, targetCount,
                                engine::Vector2Int{1, 30});
    set.Add<CustomRangeParameter>(Description::TargetHeight, heightRange, 0.1f, Vector2{2, 15});
    return set;
}

void TaskPressure::LoadCustomParameters(CustomParameterDataset& set) {
    // Four floats in a row are told apart only by position, so a new parameter has to be put at
    // the same place here and in GetGameParameters.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) width = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) size = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) growTime = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
}

std::vector<TargetSpawnData> TaskPressure::GetTargetDefinition() {
    return MovingFlickTarget::Definition(
        TargetParameters(1, 100, 1, false, false, false),
        BehaviourList(std::make_unique<BehaviourScaleGrow::Settings>(size, growTime),
                      std::make_unique<BehaviourScoreLinearReduction::Settings>(2000, 1200, 4.0f)));
}

void TaskPressure::OnTaskStart() {
    SpawnOne();
}

void TaskPressure::OnUpdate(float deltaTime) {
    timer += deltaTime;
    // Adds at most one ball per update, even if a long frame spans several intervals; a timer
    // exactly equal to the interval still waits. With targetCount 6, a firstCount of 5 allows one
    // more ball and 6 allows none.
    if (timer > SPAWN_INTERVAL && firstCount < float(targetCount)) {
        SpawnOne();
        // Reset, not reduced by the interval: a long frame delays the following spawns.
        timer = 0;
        // Counted here and not in SpawnOne, so the ball from OnTaskStart does not raise
        // firstCount.
        firstCount += 1;
    }
}

void TaskPressure::SpawnOne() {
    // Unlike in TaskMicro, the place is drawn once and not tested, so balls can overlap.
    SpawnTarget(0, {StaticFlickTarget::RandomAcross(width),
                    StaticFlickTarget::RandomIn(heightRange), distance});
}
