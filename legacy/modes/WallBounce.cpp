// WallBounce: descriptor, custom values, start and respawn.
#include "legacy/modes/WallBounce.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetWallBounce.h"

// Keeps a set number of moving targets with limited hit points in play at one fixed distance. The
// start fills the field and each kill spawns one replacement. Position, size and speed are drawn
// per target, and the limits for later movement are copied into the target at spawn.
GameParameters WallBounce::GetGameParameters() const {
    return GameParameterTable::Build("WallBounce", {range, float(hp), float(targetCount), distance},
                                     {sizeRange, heightRange, turnTimeRange, speedRange});
}

void WallBounce::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Int(targetCount);
    r.Copy(distance);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

void WallBounce::StartMode() {
    Prepare(float(targetCount));
    for (int i = 0; i < SpawnCount(float(targetCount)); ++i) Spawn();
}

void WallBounce::TargetDestroyed() {
    Spawn();
}

void WallBounce::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    float s = R(sizeRange);
    // Depth is the plain distance field, so targets differ in x and y only.
    pool->SpawnTarget<TargetWallBounce>({HalfRange(range), R(heightRange), distance}, {s, s, s},
                                        [this](TargetWallBounce& t) {
                                            t.hp = hp;
                                            t.speed = R(speedRange);
                                            t.moveRange = range;
                                            // The target gets the whole range, not just the height
                                            // drawn above, because it moves vertically within
                                            // limits as well.
                                            t.heightRange = heightRange;
                                            t.turnTimeRange = turnTimeRange;
                                        });
}
