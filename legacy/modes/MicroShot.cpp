// MicroShot: descriptor, custom values, start and respawn.
#include "legacy/modes/MicroShot.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Alternates a target at the centre point with one at a random spot around it. The center flag
// carries the turn from one spawn to the next.
GameParameters MicroShot::GetGameParameters() const {
    return GameParameterTable::Build("MicroShot", {range, height, distance}, {sizeRange});
}

void MicroShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(height);
    r.Whole(distance);
    r.Vector(sizeRange, 10.0f);
}

void MicroShot::StartMode() {
    Prepare(1);
    // Reset here so that each start opens with the centre target.
    center = true;
    Spawn();
}

void MicroShot::TargetDestroyed() {
    Spawn();
}

void MicroShot::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    float a = engine::Random::Range(0.0f, 360.0f);
    float r = center ? 0 : engine::Random::Range(0.0f, range);
    float s = R(sizeRange);
    // The angle runs from straight up: 90 degrees at radius 2 gives x 2 and y equal to height. At
    // radius 0 the angle has no effect.
    pool->SpawnTarget({r * SinDeg(a), height + r * CosDeg(a), distance}, {s, s, s});
    center = !center;
}
