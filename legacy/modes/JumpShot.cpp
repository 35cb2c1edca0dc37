// JumpShot: descriptor, custom values, start and respawn.
#include "legacy/modes/JumpShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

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

// @@LOGIC
void JumpShot::StartMode() {}

void JumpShot::TargetDestroyed() {}

void JumpShot::Spawn() {}
