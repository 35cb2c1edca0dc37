// JumpShot: descriptor, custom values, start and respawn.
#include "legacy/modes/JumpShot.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetJump.h"

// Keeps several jumping targets in play, each set up by Spawn with its own size, place, jump
// height and speed. StartMode makes the first ones and TargetDestroyed adds one for each that is
// lost.
GameParameters JumpShot::GetGameParameters() const {
    return GameParameterTable::Build(
        "JumpShot", {range, float(count)},
        {distanceRange, sizeRange, heightRange, jumpHeightRange, speedRange});
}

void JumpShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(count);
    r.Vector(distanceRange);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(jumpHeightRange);
    r.Vector(speedRange);
}

void JumpShot::StartMode() {
    Prepare(float(count));
    for (int i = 0; i < SpawnCount(float(count)); ++i) Spawn();
}

void JumpShot::TargetDestroyed() {
    Spawn();
}

void JumpShot::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    float s = R(sizeRange);
    // The callback runs before the target's Init and on every spawn, so a target reused from the
    // pool does not keep the lane, jump height or speed of its last use. An object without a
    // TargetJump still spawns, but without these settings.
    pool->SpawnTarget<TargetJump>({HalfRange(range), R(heightRange), R(distanceRange)}, {s, s, s},
                                  [this](TargetJump& t) {
                                      // Here range is the full width: 14 gives a lane from -7 to
                                      // 7.
                                      t.SetRange(-range / 2, range / 2);
                                      t.jumpHeight = R(jumpHeightRange);
                                      t.speed = R(speedRange);
                                  });
}
