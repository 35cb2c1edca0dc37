// JumpShotPlus: descriptor, custom values, start and respawn.
#include "legacy/modes/JumpShotPlus.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetJumpPlus.h"

// Keeps one bouncing target in play, replaced as soon as it is destroyed. Spawn gives the target
// the whole speed and jump height ranges, not a single value from each.
GameParameters JumpShotPlus::GetGameParameters() const {
    return GameParameterTable::Build("JumpShotPlus", {range, distance, size, defaultHeight},
                                     {jumpHeightRange, speedRange});
}

void JumpShotPlus::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Divide(size, 10.0f);
    r.Copy(defaultHeight);
    r.Vector(jumpHeightRange, 10.0f);
    r.Vector(speedRange, 10.0f);
}

void JumpShotPlus::StartMode() {
    Prepare(1);
    Spawn();
}

void JumpShotPlus::TargetDestroyed() {
    Spawn();
}

void JumpShotPlus::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // The spawn point lies half the size above defaultHeight, 2 + 0.8 / 2 = 2.4 with the defaults,
    // so a larger target also starts higher.
    pool->SpawnTarget<TargetJumpPlus>({0, defaultHeight + size / 2, distance}, {size, size, size},
                                      [this](TargetJumpPlus& t) {
                                          // Here range is half the lane: 6 gives -6 to 6, a width
                                          // of 12.
                                          t.SetRange(-range, range);
                                          // Both ranges are copied before Init, on every spawn, so
                                          // a reused target follows the current settings.
                                          t.speedRange = speedRange;
                                          t.jumpHeightRange = jumpHeightRange;
                                      });
}
