// CircleShot: descriptor, custom values, start and respawn.
#include "legacy/modes/CircleShot.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetCircle.h"

// Keeps a single moving target in play: StartMode spawns the first and each destruction spawns the
// next. A spawn sets the target up in two steps, hit points before its Init and movement after it.
GameParameters CircleShot::GetGameParameters() const {
    return GameParameterTable::Build("CircleShot", {float(targetHp)},
                                     {speedRange, radiusRange, heightRange});
}

void CircleShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(targetHp);
    r.Vector(speedRange);
    r.Vector(radiusRange);
    r.Vector(heightRange);
}

void CircleShot::StartMode() {
    Prepare(1);
    Spawn();
}

void CircleShot::TargetDestroyed() {
    Spawn();
}

void CircleShot::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // The pool runs this callback before Init, so hp is already set when Init is called.
    engine::GameObject* spawned = pool->SpawnTarget<TargetCircle>(
        {100, R(heightRange), 0}, {1, 1, 1}, [this](TargetCircle& t) { t.hp = targetHp; });
    // Null when the pool had nothing to copy or the object has no TargetCircle; movement is then
    // skipped.
    if (auto* circle = spawned ? spawned->GetComponent<TargetCircle>() : nullptr)
        circle->SetMovement(R(speedRange), R(radiusRange));
}
