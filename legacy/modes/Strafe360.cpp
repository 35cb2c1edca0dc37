// Strafe360: descriptor, custom values, start and respawn.
#include "legacy/modes/Strafe360.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetStrafe360.h"

// Spawns invincible targets that strafe at a given distance, and replaces one if it is ever
// reported destroyed. The mode itself only picks the stage and hands over movement settings; the
// motion is left to the target component. Vertical speed, vertical turn times and height range are
// absent from both the descriptor and the custom values, so they keep their editor settings.
GameParameters Strafe360::GetGameParameters() const {
    return GameParameterTable::Build(
        "Strafe360", {acceleration, distance, speed, float(targetCount)}, {turnTimeRange});
}

void Strafe360::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(acceleration);
    r.Whole(distance);
    r.Whole(speed);
    r.Int(targetCount);
    r.Vector(turnTimeRange);
}

void Strafe360::InitStage() {
    GameController::SwitchStage(3);
}

void Strafe360::StartMode() {
    Prepare(float(targetCount));
    for (int i = 0; i < SpawnCount(float(targetCount)); ++i) Spawn();
}

void Strafe360::TargetDestroyed() {
    Spawn();
}

void Strafe360::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // All targets start at x 0 and the same depth, so only the drawn height tells several of them
    // apart at spawn.
    pool->SpawnTarget<TargetStrafe360>({0, R(heightRange), distance}, {1, 1, 1},
                                       [this](TargetStrafe360& t) {
                                           t.accel = acceleration;
                                           t.speed = speed;
                                           t.ySpeed = ySpeed;
                                           t.turnTimeRange = turnTimeRange;
                                           t.yTurnTimeRange = yTurnTimeRange;
                                           // The same range that gave the start height is passed
                                           // on to the target.
                                           t.heightRange = heightRange;
                                           t.hp = 100;
                                           t.invincible = true;
                                       });
}
