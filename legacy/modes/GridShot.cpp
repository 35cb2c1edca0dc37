// GridShot: descriptor, custom values, start and respawn.
#include "legacy/modes/GridShot.h"

#include <algorithm>
#include <cstdint>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Builds a shuffled wall of spawn points in StartMode and walks through it, one point per spawn,
// at the start and after each destroyed target.
GameParameters GridShot::GetGameParameters() const {
    return GameParameterTable::Build(
        "GridShot", {float(width), float(height), float(distance), float(count)}, {});
}

void GridShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(width);
    r.Int(height);
    r.Int(distance);
    r.Int(count);
}

void GridShot::StartMode() {
    Prepare(float(count));
    // The product is taken in 64 bits so that large custom sizes cannot overflow before the cap.
    // With no points the loop never runs, which also avoids dividing by a zero height.
    int points =
        width > 0 && height > 0 ? int(std::min<int64_t>(int64_t(width) * height, MaxPositions)) : 0;
    positions.clear();
    // Columns are filled bottom to top: on the default 3 by 3 grid, point 5 is column 1, row 2, so
    // x 0 and y 5.
    for (int i = 0; i < points; ++i)
        positions.push_back({((1.0f - float(width)) / 2 + float(i / height)) * spacing,
                             baseHeight + spacing * float(i % height), float(distance)});
    Shuffle(positions);
    for (int i = 0; i < SpawnCount(float(count)); ++i) Spawn();
}

void GridShot::TargetDestroyed() {
    Spawn();
}

void GridShot::Spawn() {
    TargetPool* pool = Pool();
    if (!pool || positions.empty()) return;
    // Wraps round the list: with 9 points the tenth spawn returns to the first.
    pool->SpawnTarget(positions[size_t(targetCount) % positions.size()]);
    targetCount += 1;
}
