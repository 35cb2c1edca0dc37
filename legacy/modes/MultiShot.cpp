// MultiShot: descriptor, custom values, start and respawn.
#include "legacy/modes/MultiShot.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetGrow.h"

// Starts with one target and lets Update add more over time until targetCount is reached, while
// TargetDestroyed replaces losses at once. Replacements do not touch firstCount, so they never use
// up a timed addition.
GameParameters MultiShot::GetGameParameters() const {
    return GameParameterTable::Build("MultiShot", {width, distance, size, growTime, targetCount},
                                     {heightRange});
}

void MultiShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(width);
    r.Whole(distance);
    r.Divide(size, 10.0f);
    r.Whole(growTime, 0.5f);
    r.Whole(targetCount);
    r.Vector(heightRange);
}

void MultiShot::StartMode() {
    Prepare(targetCount);
    Spawn();
}

void MultiShot::Update() {
    timer += engine::Time::DeltaTime();
    // firstCount begins at 1 for the target StartMode spawns, so the default of 6 allows five
    // additions, each a little over 0.8 seconds after the one before.
    if (timer > 0.8f && float(firstCount) < targetCount) {
        Spawn();
        timer = 0;
        firstCount += 1;
    }
}

void MultiShot::TargetDestroyed() {
    Spawn();
}

void MultiShot::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    engine::GameObject* spawned = pool->SpawnTarget({HalfRange(width), R(heightRange), distance});
    // Growth data is set after SpawnTarget returns, and so after Init; an object without a
    // TargetGrow is left as spawned.
    if (auto* grow = spawned ? spawned->GetComponent<TargetGrow>() : nullptr)
        grow->SetData(growTime, size);
}
