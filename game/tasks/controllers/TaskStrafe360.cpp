// TaskStrafe360: parameters, the stage, and the circling balls.
#include "game/tasks/controllers/TaskStrafe360.h"

#include "game/play/StageManager.h"
#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourMovementStrafe360.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingTargetKinds.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Sends balls strafing around the origin in a stage of its own. Initialize switches the stage on,
// the definition gives the balls their motion and hit points, and OnTaskStart spawns targetCount
// of them. Vertical speed, vertical turn time and height range are used by the definition but are
// not part of the parameter set. The set and the loader below must keep the same entry order.
CustomParameterDataset TaskStrafe360::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::TargetAcceleration, acceleration, 0.1f,
                                  Vector2{1, 60});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{1, 14});
    set.Add<CustomFloatParameter>(Description::TargetSpeed, speed, 0.1f, Vector2{0, 20});
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, engine::Vector2Int{1, 10});
    set.Add<CustomRangeParameter>(Description::TurnTime, turnTimeRange, 0.1f, Vector2{1, 20});
    set.Add<CustomIntParameter>(Description::TargetHp, targetHp, engine::Vector2Int{1, 500});
    set.Add<CustomIntParameter>(Description::DamageMultiplier, damageMultiplier,
                                engine::Vector2Int{0, 1});
    return set;
}

// Three floats and three integers are matched by order within their type. If hit points and
// multiplier changed places, a value of 100 would land in the on/off switch.
void TaskStrafe360::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) acceleration = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) speed = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) turnTimeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetHp = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) damageMultiplier = p->Value();
}

void TaskStrafe360::Initialize() {
    StageManager::ActivateStage(OfficialStageType::CenteredCube);
}

// With multiplier 0 the fourth argument is true and the ball cannot be killed, whatever targetHp
// says. With 1 and targetHp 100 it takes 100 hits. The motion is centred on the origin, and
// distance is not among its settings.
std::vector<TargetSpawnData> TaskStrafe360::GetTargetDefinition() {
    std::vector<TargetSpawnData> list;
    // The multiplier only switches killable balls on; the hitbox always counts 1.
    list.emplace_back(TargetShape::Sphere,
                      TargetParameters(targetHp, 100, 1, damageMultiplier == 0, true, false),
                      std::make_unique<TargetStaticObject::Settings>(1),
                      BehaviourList(std::make_unique<BehaviourMovementStrafe360::Settings>(
                                        acceleration, speed, ySpeed, turnTimeRange, yTurnTimeRange,
                                        heightRange, engine::Vector3{0, 0, 0}),
                                    MovingTargetKinds::TimeConstantScore(false, 0)));
    return list;
}

void TaskStrafe360::OnTaskStart() {
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskStrafe360::SpawnTarget() {
    // Distance enters only here, as the starting depth, which puts the ball that far from the
    // vertical axis. All balls start at x = 0 and the same depth, and differ only in height.
    SpawnTarget(0, {0, StaticFlickTarget::RandomIn(heightRange), distance});
}
