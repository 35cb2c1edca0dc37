// TrackBots: descriptor, custom values, start and respawn.
#include "legacy/modes/TrackBots.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetHumanStrafeTrack.h"

// Keeps several strafing bots with limited hit points in play. The start fills the field and each
// kill brings one replacement. Every bot stands at the same height and scale, but draws its own
// sideways position, depth and speed. Hit points, turn times and the headshot multiplier are
// shared.
GameParameters TrackBots::GetGameParameters() const {
    return GameParameterTable::Build(
        "TrackBots", {range, float(hp), float(targetCount), float(headShotMultiplier)},
        {distanceRange, turnTimeRange, speedRange});
}

void TrackBots::SetCustomTrainingData() {
    // The reads name no key, only a field, so their order matters; it matches the descriptor, with
    // single values first and ranges after.
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Int(targetCount);
    r.Int(headShotMultiplier);
    r.Vector(distanceRange);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

void TrackBots::StartMode() {
    Prepare(float(targetCount));
    for (int i = 0; i < SpawnCount(float(targetCount)); ++i) Spawn();
}

void TrackBots::TargetDestroyed() {
    Spawn();
}

void TrackBots::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // Height and scale are constants here, so no custom value can change them.
    pool->SpawnTarget<TargetHumanStrafeTrack>({HalfRange(range), 1, R(distanceRange)}, {1, 1, 1},
                                              [this](TargetHumanStrafeTrack& t) {
                                                  t.hp = hp;
                                                  t.speed = R(speedRange);
                                                  t.moveRange = range;
                                                  t.turnTimeRange = turnTimeRange;
                                                  t.headShotMultiplier = headShotMultiplier;
                                              });
}
