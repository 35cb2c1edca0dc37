// SwitchTrack: descriptor, custom values, start and respawn.
#include "legacy/modes/SwitchTrack.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetTrackStrafe.h"

// Keeps several strafing targets with limited hit points in play at once. The start fills the
// field, and every kill adds one replacement, so the number stays level. Each target draws its own
// position, depth, size and speed, while hit points, movement range and turn times are shared.
GameParameters SwitchTrack::GetGameParameters() const {
    return GameParameterTable::Build(
        "SwitchTrack", {range, float(hp), float(targetCount)},
        {distanceRange, sizeRange, heightRange, turnTimeRange, speedRange});
}

void SwitchTrack::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Int(targetCount);
    r.Vector(distanceRange);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

void SwitchTrack::StartMode() {
    Prepare(float(targetCount));
    // The bound comes from SpawnCount, not from targetCount directly, and is asked again before
    // each spawn.
    for (int i = 0; i < SpawnCount(float(targetCount)); ++i) Spawn();
}

void SwitchTrack::TargetDestroyed() {
    Spawn();
}

void SwitchTrack::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    float s = R(sizeRange);
    pool->SpawnTarget<TargetTrackStrafe>({HalfRange(range), R(heightRange), R(distanceRange)},
                                         {s, s, s}, [this](TargetTrackStrafe& t) {
                                             t.hp = hp;
                                             // Drawn inside the setup callback, so targets spawned
                                             // in the same loop move at different speeds.
                                             t.speed = R(speedRange);
                                             t.moveRange = range;
                                             t.turnTimeRange = turnTimeRange;
                                         });
}
