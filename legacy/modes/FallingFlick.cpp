// FallingFlick: descriptor, custom values, start and respawn.
#include "legacy/modes/FallingFlick.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

GameParameters FallingFlick::GetGameParameters() const {
    return GameParameterTable::Build("FallingFlick", {range, distance, height, targetCount},
                                     {sizeRange});
}

void FallingFlick::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Copy(height);
    r.Copy(targetCount);
    r.Vector(sizeRange, 10.0f);
}

void FallingFlick::StartMode() {
    Prepare(targetCount);
    for (int i = 0; i < SpawnCount(targetCount); ++i) Spawn();
    // With the defaults the wall stands at height 6 and z 8, while targets start at height 7.5 and
    // z 10.
    PlaceRecorded(wallTemplate, {0, height, distance - 2});
}

void FallingFlick::TargetDestroyed() {
    Spawn();
}

void FallingFlick::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // One value serves all three axes, so the target keeps its proportions.
    float s = R(sizeRange);
    pool->SpawnTarget({HalfRange(range), height + 1.5f, distance}, {s, s, s});
}
