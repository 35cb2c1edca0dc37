// Reflex360: descriptor, custom values, start and respawn.
#include "legacy/modes/Reflex360.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Spawns targets all the way round the origin, each at its own angle, radius, height and size.
// StartMode places the first ones and each destroyed target is replaced through the same Spawn.
GameParameters Reflex360::GetGameParameters() const {
    return GameParameterTable::Build("Reflex360", {float(targetCount)},
                                     {sizeRange, radiusRange, heightRange});
}

void Reflex360::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(targetCount);
    r.Vector(sizeRange, 10.0f);
    r.Vector(radiusRange);
    r.Vector(heightRange);
}

void Reflex360::StartMode() {
    Prepare(float(targetCount));
    for (int i = 0; i < SpawnCount(float(targetCount)); ++i) Spawn();
}

void Reflex360::TargetDestroyed() {
    Spawn();
}

void Reflex360::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // Whole degrees from 0 to 359; 360 is left out and would only repeat 0.
    float a = float(engine::Random::Range(0, 360));
    float r = R(radiusRange);
    float s = R(sizeRange);
    // Angle 0 lies along positive x and 90 along positive z, so radius 10 at 90 degrees gives x 0,
    // z 10.
    pool->SpawnTarget({r * CosDeg(a), R(heightRange), r * SinDeg(a)}, {s, s, s});
}
