// ReflexShot: descriptor, custom values, start and respawn.
#include "legacy/modes/ReflexShot.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Shows one target at a time at a fixed distance, with its x, height and size chosen anew on each
// spawn. Destroying it spawns the next immediately.
GameParameters ReflexShot::GetGameParameters() const {
    return GameParameterTable::Build("ReflexShot", {range, distance}, {sizeRange, heightRange});
}

void ReflexShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
}

void ReflexShot::StartMode() {
    Prepare(1);
    Spawn();
}

void ReflexShot::TargetDestroyed() {
    Spawn();
}

void ReflexShot::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // Worked out once and used for all three axes, so the target is scaled evenly.
    float s = R(sizeRange);
    pool->SpawnTarget({HalfRange(range), R(heightRange), distance}, {s, s, s});
}
