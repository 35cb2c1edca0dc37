// AimBotzPlus: descriptor, custom values, start and respawn.
#include "legacy/modes/AimBotzPlus.h"

#include <algorithm>
#include "game/play/GameController.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Places targets at random spots that widen with depth, trying to keep them clear of what is
// already there. StartMode fills the scene through Spawn and TargetDestroyed calls it again for a
// replacement, so both follow the same placement rules.
GameParameters AimBotzPlus::GetGameParameters() const {
    return GameParameterTable::Build("AimBotzPlus", {botHeight, float(count)}, {distanceRange});
}

void AimBotzPlus::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Divide(botHeight, 10.0f);
    r.Int(count);
    r.VectorWhole(distanceRange);
}

void AimBotzPlus::InitStage() {
    GameController::SwitchStage(2);
}

void AimBotzPlus::StartMode() {
    Prepare(float(count));
    for (int i = 0; i < SpawnCount(float(count)); ++i) Spawn();
    // The stage's editable objects; this stage has none, so nothing is placed.
    if (engine::GameObject* floor = GameController::GetEditableStageObject(0))
        floor->GetTransform()->SetPosition({0, botHeight, 12});
    if (engine::GameObject* back = GameController::GetEditableStageObject(1))
        back->GetTransform()->SetPosition({-15, 1, distanceRange.y + 3});
}

void AimBotzPlus::TargetDestroyed() {
    Spawn();
}

void AimBotzPlus::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    float x = 0, z = 0;
    // The trial limit keeps a crowded area from stalling the game: at most nine draws are tested
    // and the tenth is accepted, so a target always gets a spot but may overlap another.
    for (int trial = 0; trial < OVERLAP_TRIAL_COUNT; ++trial) {
        // The integer draw leaves out its upper end, so 8 to 16 yields depths 8 to 15.
        z = float(engine::Random::Range(engine::Mathf::SaturateToInt(distanceRange.x),
                                        engine::Mathf::SaturateToInt(distanceRange.y)));
        // The half width is the depth plus 4: x spans -12 to 12 at depth 8 and -19 to 19 at depth
        // 15.
        x = engine::Random::Range(-(z + 4), z + 4);
        // The last draw is taken untested.
        if (trial == OVERLAP_TRIAL_COUNT - 1 || IsFree({x, botHeight + 2, z}, 1)) break;
    }
    pool->SpawnTarget({x, botHeight + 1, z});
    targetCount += 1;
}
