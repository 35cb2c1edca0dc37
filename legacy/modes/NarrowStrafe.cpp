// NarrowStrafe: descriptor, custom values, start and respawn.
#include "legacy/modes/NarrowStrafe.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetHumanInputStrafe.h"

// Keeps targetCount strafing targets in play and copies the mode's movement, jump, crouch and
// headshot settings onto each one as it spawns. Destroying a target adds to the controller's hit
// count and brings a replacement.
GameParameters NarrowStrafe::GetGameParameters() const {
    return GameParameterTable::Build(
        "NarrowStrafe",
        {acceleration, distance, speed, range, jumpPower, jumpRate, crouchRate, crouchSize,
         float(targetCount), float(headShotMultiplier)},
        {turnTimeRange, crouchTimeRange});
}

void NarrowStrafe::SetCustomTrainingData() {
    // These reads name no key, so their order is what ties a value to its field. It matches
    // GetGameParameters, single values first and ranges after; a new setting needs the same place
    // in both.
    CustomValueReader r(*GameController::customTask);
    r.Whole(acceleration);
    r.Whole(distance);
    r.Whole(speed);
    r.Whole(range);
    r.Whole(jumpPower);
    // Both rates are held as chances from 0 to 1, hence the divisor of 100.
    r.IntFirstDivide(jumpRate, 100.0f);
    r.IntFirstDivide(crouchRate, 100.0f);
    r.IntFirstDivide(crouchSize, 10.0f);
    r.Int(targetCount);
    r.Int(headShotMultiplier);
    r.Vector(turnTimeRange, 10.0f);
    r.Vector(crouchTimeRange, 10.0f);
}

void NarrowStrafe::StartMode() {
    Prepare(float(targetCount));
    for (int i = 0; i < SpawnCount(float(targetCount)); ++i) Spawn();
}

void NarrowStrafe::TargetDestroyed() {
    // Without a controller the hit goes uncounted, but the replacement still spawns.
    if (GameController* gc = GameController::instance.Get()) gc->HitCount += 1;
    Spawn();
}

void NarrowStrafe::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // Every field is written on each spawn and before Init, so nothing set here depends on what a
    // pooled target did earlier.
    pool->SpawnTarget<TargetHumanInputStrafe>({HalfRange(range), 1, distance}, {1, 1, 1},
                                              [this](TargetHumanInputStrafe& t) {
                                                  t.accel = acceleration;
                                                  t.speed = speed;
                                                  // Passed on undivided, 4 with the default, unlike
                                                  // JumpShot, which halves its range.
                                                  t.moveRange = range;
                                                  t.jumpForce = jumpPower;
                                                  t.jumpChance = jumpRate;
                                                  t.crouchChance = crouchRate;
                                                  t.crouchSize = crouchSize;
                                                  t.headShotMultiplier = headShotMultiplier;
                                                  t.turnTimeRange = turnTimeRange;
                                                  t.crouchTimeRange = crouchTimeRange;
                                                  t.invincible = true;
                                              });
}
