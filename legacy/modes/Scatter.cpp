// Scatter: descriptor, custom values, start and respawn.
#include "legacy/modes/Scatter.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Alternates between one anchor target and a ring of targets around it. Each kill lowers a shared
// batch counter, and the next batch spawns when the counter reaches zero. The stored anchor
// position and the batch flag carry over from one batch to the next.
GameParameters Scatter::GetGameParameters() const {
    return GameParameterTable::Build("Scatter", {range, distance, float(scatterCount)},
                                     {sizeRange, heightRange, scatterRange});
}

void Scatter::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Int(scatterCount);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(scatterRange);
}

void Scatter::StartMode() {
    Prepare(float(scatterCount) + 1);
    // Without this reset a restart could open with a ring around the previous run's anchor.
    anchorBatch = true;
    Spawn();
}

void Scatter::TargetDestroyed() {
    batchCount -= 1;
    if (batchCount <= 0) Spawn();
}

// One batch: an anchor target, or `scatterCount` targets around the last anchor.
void Scatter::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    if (anchorBatch) {
        float s = R(sizeRange);
        anchor = {HalfRange(range), R(heightRange), distance};
        pool->SpawnTarget(anchor, {s, s, s});
        batchCount = 1;
    } else {
        int n = SpawnCount(float(scatterCount));
        for (int i = 0; i < n; ++i) {
            float s = R(sizeRange);
            engine::Vector3 p;
            // Ten candidates are tested for overlap; the eleventh (trial 10) is taken untested, so
            // the loop always yields a position.
            for (int trial = 0; trial <= OVERLAP_TRIAL_COUNT; ++trial) {
                float d = R(scatterRange);
                float a = float(engine::Random::Range(0, 360));
                // Clamping keeps the ring in the play area: with range 14, anchor x 6 and an
                // offset of 3, x becomes 7, not 9.
                p = {engine::Mathf::Clamp(anchor.x + d * CosDeg(a), -range / 2, range / 2),
                     engine::Mathf::Clamp(anchor.y + d * SinDeg(a), heightRange.x, heightRange.y),
                     distance};
                if (trial == OVERLAP_TRIAL_COUNT || IsFree(p, s)) break;
            }
            pool->SpawnTarget(p, {s, s, s});
        }
        batchCount = n;
    }
    anchorBatch = !anchorBatch;
}
