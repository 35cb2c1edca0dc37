// StrafeShot: descriptor, custom values, start and respawn.
#include "legacy/modes/StrafeShot.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetStrafe.h"

// Keeps a single strafing target in play: the start spawns one and each kill spawns the next.
// Position, size and speed are drawn again for every target, so consecutive targets differ. Hit
// points, movement range and turn times are the same for all of them.
GameParameters StrafeShot::GetGameParameters() const {
    return GameParameterTable::Build(
        "StrafeShot", {range, float(hp)},
        {distanceRange, sizeRange, heightRange, turnTimeRange, speedRange});
}

void StrafeShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Vector(distanceRange);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

void StrafeShot::StartMode() {
    Prepare(1);
    Spawn();
}

void StrafeShot::TargetDestroyed() {
    Spawn();
}

void StrafeShot::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // Drawn once and used on all three axes, so the target keeps its proportions.
    float s = R(sizeRange);
    pool->SpawnTarget<TargetStrafe>({HalfRange(range), R(heightRange), R(distanceRange)}, {s, s, s},
                                    [this](TargetStrafe& t) {
                                        t.hp = hp;
                                        t.speed = R(speedRange);
                                        // The width used for the spawn position also sets the
                                        // movement range, so changing range affects both.
                                        t.moveRange = range;
                                        t.turnTimeRange = turnTimeRange;
                                    });
}
