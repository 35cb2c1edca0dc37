// SixShot: descriptor, custom values, start and respawn.
#include "legacy/modes/SixShot.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Keeps a constant number of static targets up: the start fills the field and each kill spawns one
// replacement. Both paths use the same spawn routine, which looks for a spot that does not overlap
// other targets. Size is shared by all targets, while position is drawn anew for each.
GameParameters SixShot::GetGameParameters() const {
    return GameParameterTable::Build("SixShot", {width, distance, size, targetCount},
                                     {heightRange});
}

void SixShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(width);
    r.Whole(distance);
    r.Divide(size, 10.0f);
    r.Whole(targetCount);
    r.Vector(heightRange);
}

void SixShot::StartMode() {
    Prepare(targetCount);
    for (int i = 0; i < SpawnCount(targetCount); ++i) Spawn();
}

void SixShot::TargetDestroyed() {
    Spawn();
}

void SixShot::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    engine::Vector3 p;
    for (int trial = 0; trial < OVERLAP_TRIAL_COUNT; ++trial) {
        p = {HalfRange(width), R(heightRange), distance};
        // The radius adds a 0.1 margin, so size 1 tests with 0.6. The tenth candidate is accepted
        // untested, which bounds the search.
        if (trial == OVERLAP_TRIAL_COUNT - 1 || IsFree(p, size / 2 + 0.1f)) break;
    }
    pool->SpawnTarget(p, {size, size, size});
}
