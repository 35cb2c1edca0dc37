// WallShot: descriptor, custom values, start and respawn.
#include "legacy/modes/WallShot.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetWall.h"

// Sends targets in from one side, past a wall on the left and one on the right. The start spawns
// the targets and places the walls, and each kill sends in a replacement. Height, size and speed
// are drawn per target.
GameParameters WallShot::GetGameParameters() const {
    return GameParameterTable::Build("WallShot", {range, distance, targetCount},
                                     {sizeRange, heightRange, speedRange});
}

void WallShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Copy(targetCount);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(speedRange);
}

void WallShot::StartMode() {
    Prepare(targetCount);
    for (int i = 0; i < SpawnCount(targetCount); ++i) Spawn();
    // Walls stand 2 units nearer than the targets: with range 10 and distance 10 they are at x -5
    // and 5, z 8.
    PlaceRecorded(wallLeft, {-range / 2, 1, distance - 2});
    PlaceRecorded(wallRight, {range / 2, 1, distance - 2});
}

void WallShot::TargetDestroyed() {
    Spawn();
}

void WallShot::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    float s = R(sizeRange);
    // The start lies beyond the right wall: with range 10, x is 11 and the wall is at 5.
    pool->SpawnTarget<TargetWall>({range + 1, R(heightRange), distance}, {s, s, s},
                                  [this](TargetWall& t) { t.speed = R(speedRange); });
}
