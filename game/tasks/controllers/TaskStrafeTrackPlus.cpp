// TaskStrafeTrackPlus: parameters and the strafing ball.
#include "game/tasks/controllers/TaskStrafeTrackPlus.h"

#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourMovementSwitchStrafe.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingTargetKinds.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Runs a tracking task with one ball that cannot be killed and strafes along a lane at fixed
// height and depth. Only the start position across the lane and the turn times vary; speed and
// size are single values. The definition takes size, speed and lane from the fields, so loading
// must come before it. The set built here and the loader below share one entry order.
CustomParameterDataset TaskStrafeTrackPlus::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{2, 14});
    set.Add<CustomFloatParameter>(Description::TargetHeight, height, 0.1f, Vector2{2, 10});
    set.Add<CustomFloatParameter>(Description::TargetSize, size, 0.1f, Vector2{0.1f, 2},
                                  [](float v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomFloatParameter>(Description::TargetSpeed, speed, 0.1f, Vector2{0, 10});
    set.Add<CustomRangeParameter>(Description::TurnTime, turnTimeRange, 0.1f, Vector2{0.1f, 5},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    return set;
}

// Five floats come in a row, so their order is all that separates range, distance, height, size
// and speed. An entry that is not found leaves its field untouched.
void TaskStrafeTrackPlus::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) height = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) size = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) speed = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) turnTimeRange = p->Value();
}

std::vector<TargetSpawnData> TaskStrafeTrackPlus::GetTargetDefinition() {
    std::vector<TargetSpawnData> list;
    // Size goes straight into the target parameters, so no scale behaviour is needed. The fourth
    // argument, true, makes the ball unkillable. The strafe settings take a speed range, so a
    // speed of 5 is passed as {5, 5} to rule out variation, and a range of 12 becomes a lane from
    // -6 to 6.
    list.emplace_back(TargetShape::Sphere, TargetParameters(1, 100, size, true, false, false),
                      std::make_unique<TargetStaticObject::Settings>(1),
                      BehaviourList(std::make_unique<BehaviourMovementSwitchStrafe::Settings>(
                                        Vector2{speed, speed}, Vector2{-range * 0.5f, range * 0.5f},
                                        turnTimeRange),
                                    MovingTargetKinds::SwitchingScore()));
    return list;
}

void TaskStrafeTrackPlus::OnTaskStart() {
    // A single spawn is enough to start, as the ball is not removed by hits.
    SpawnTarget();
}

void TaskStrafeTrackPlus::SpawnTarget() {
    SpawnTarget(0, {StaticFlickTarget::RandomAcross(range), height, distance});
}
