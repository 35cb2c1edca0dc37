// SpiderShot: descriptor, custom values, start and respawn.
#include "legacy/modes/SpiderShot.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Shows one target at a time, alternating between a fixed centre position and a random one. Each
// kill triggers the next spawn, and a flag that flips after every spawn decides which kind comes
// next. Custom values change the layout but not the alternation.
GameParameters SpiderShot::GetGameParameters() const {
    return GameParameterTable::Build("SpiderShot", {width, height, distance},
                                     {heightRange, sizeRange});
}

void SpiderShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(width);
    r.Whole(height);
    r.Whole(distance);
    r.Vector(heightRange);
    r.Vector(sizeRange, 10.0f);
}

void SpiderShot::StartMode() {
    Prepare(2);
    // A restart must begin at the centre, whichever kind came last.
    center = true;
    Spawn();
}

void SpiderShot::TargetDestroyed() {
    Spawn();
}

void SpiderShot::Spawn() {
    TargetPool* pool = Pool();
    // Returning here leaves the flag unflipped, so the order is kept.
    if (!pool) return;
    engine::Vector3 p = center ? engine::Vector3{0, height, distance}
                               : engine::Vector3{HalfRange(width), R(heightRange), distance};
    float s = R(sizeRange);
    pool->SpawnTarget(p, {s, s, s});
    center = !center;
}
