// TaskCircle: parameters, the circling ball and its spawn straight ahead.
#include "game/tasks/controllers/TaskCircle.h"

#include "game/targets/behaviours/BehaviourMovementCircle.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingFlickTarget.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Runs a target that circles the origin and loses value over time. The settings pass through a
// parameter set in the order hit points, speed, distance, height, which LoadCustomParameters
// repeats. Hit points and speed shape the target definition, whereas distance and height are used
// only when a spawn point is drawn.
CustomParameterDataset TaskCircle::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomIntParameter>(Description::TargetHp, targetHp, engine::Vector2Int{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetSpeed, speedRange, 0.1f, Vector2{0, 90});
    set.Add<CustomRangeParameter>(Description::TargetDistance, radiusRange, 0.1f, Vector2{1, 14});
    set.Add<CustomRangeParameter>(Description::TargetHeight, heightRange, 0.1f, Vector2{1, 12});
    return set;
}

void TaskCircle::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetHp = p->Value();
    // Three ranges follow one another with the same type, so only their order keeps speed,
    // distance and height apart. One that cannot be fetched leaves its field as it was.
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) speedRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) radiusRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
}

// Must run after the parameters are loaded, since it reads `targetHp` and `speedRange` at once. A
// hit is worth 1000 at first and 500 from 5 seconds on.
std::vector<TargetSpawnData> TaskCircle::GetTargetDefinition() {
    return MovingFlickTarget::Definition(
        TargetParameters(targetHp, 100, 1, false, true, true),
        BehaviourList(std::make_unique<BehaviourMovementCircle::Settings>(speedRange, Vector2{1, 3},
                                                                          engine::Vector3{0, 0, 0}),
                      std::make_unique<BehaviourScoreLinearReduction::Settings>(1000, 500, 5.0f)));
}

void TaskCircle::OnTaskStart() {
    SpawnTarget();
}

// Keeping x at 0 makes the drawn distance the radius itself: height 3 and distance 5 give (0, 3,
// 5) and a circle of radius 5. With x = 3 and a distance of 4 the radius would be 5 instead of 4.
void TaskCircle::SpawnTarget() {
    // The circle's radius is this point's horizontal distance to the origin.
    SpawnTarget(
        0, {0, StaticFlickTarget::RandomIn(heightRange), StaticFlickTarget::RandomIn(radiusRange)});
}
