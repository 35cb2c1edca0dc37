// AimBotz: descriptor, custom values, start and respawn.
#include "legacy/modes/AimBotz.h"

#include <algorithm>
#include <cstdint>
#include "game/play/GameController.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Builds a shuffled grid of spawn points once in StartMode, then hands them to the pool one after
// another, at the start and again for each destroyed target. Custom values must be in place before
// StartMode, because later changes to width or distanceRange do not rebuild the grid.
GameParameters AimBotz::GetGameParameters() const {
    return GameParameterTable::Build("AimBotz", {float(width), float(count)}, {distanceRange});
}

void AimBotz::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(width);
    r.Int(count);
    r.VectorWhole(distanceRange);
}

void AimBotz::StartMode() {
    Prepare(float(count));
    // width columns 1 m apart, one row per whole metre of the depth range, shuffled.
    int64_t rows = int64_t(engine::Mathf::SaturateToInt(distanceRange.y)) -
                   engine::Mathf::SaturateToInt(distanceRange.x) + 1;
    // The defaults give 5 rows and 50 points; point 7 is column 1, row 2, so x -3.5 and z 10. A
    // width below 1 or a reversed range leaves no points, and Spawn then does nothing.
    int points = width > 0 && rows > 0 ? int(std::min<int64_t>(width * rows, MaxPositions)) : 0;
    positions.clear();
    for (int i = 0; i < points; ++i)
        positions.push_back({(1.0f - float(width)) / 2 + float(i / int(rows)), 1,
                             distanceRange.x + float(i % int(rows))});
    Shuffle(positions);
    for (int i = 0; i < SpawnCount(float(count)); ++i) Spawn();
}

void AimBotz::TargetDestroyed() {
    Spawn();
}

void AimBotz::Spawn() {
    TargetPool* pool = Pool();
    if (!pool || positions.empty()) return;
    // The index wraps, so with 50 points the 51st spawn uses the first point again.
    pool->SpawnTarget(positions[size_t(targetCount) % positions.size()]);
    targetCount += 1;
}
