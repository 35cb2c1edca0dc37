// StrafeTrackPlus: descriptor, custom values, start and respawn.
#include "legacy/modes/StrafeTrackPlus.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetTrackStrafe.h"

// Runs one invincible strafing target for continuous tracking. Height, distance, size and speed
// are fixed values rather than ranges, so only the sideways start position is drawn by the mode.
// The target gets its movement settings at spawn, and a destroyed report would bring a new one.
GameParameters StrafeTrackPlus::GetGameParameters() const {
    return GameParameterTable::Build("StrafeTrackPlus", {range, distance, height, size, speed},
                                     {turnTimeRange});
}

void StrafeTrackPlus::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Copy(distance);
    r.Copy(height);
    r.Divide(size, 10.0f);
    r.Copy(speed);
    // Unlike the other modes here that read turn times, this one passes a scale of 10, so its
    // custom values are in different units.
    r.Vector(turnTimeRange, 10.0f);
}

void StrafeTrackPlus::StartMode() {
    Prepare(1);
    Spawn();
}

void StrafeTrackPlus::TargetDestroyed() {
    Spawn();
}

void StrafeTrackPlus::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    pool->SpawnTarget<TargetTrackStrafe>({HalfRange(range), height, distance}, {size, size, size},
                                         [this](TargetTrackStrafe& t) {
                                             t.hp = 25;
                                             // Shots are not meant to end this target, so the hit
                                             // points above do not set how long it lasts.
                                             t.invincible = true;
                                             t.speed = speed;
                                             t.moveRange = range;
                                             t.turnTimeRange = turnTimeRange;
                                         });
}
