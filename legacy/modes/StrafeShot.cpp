// StrafeShot: descriptor, custom values, start and respawn.
#include "legacy/modes/StrafeShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters StrafeShot::GetGameParameters() const {
    return GameParameterTable::Build(
        "StrafeShot", {range, float(hp)},
        {distanceRange, sizeRange, heightRange, turnTimeRange, speedRange});
}

void StrafeShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Vector(distanceRange);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

// @@LOGIC
void StrafeShot::StartMode() {}

void StrafeShot::TargetDestroyed() {}

void StrafeShot::Spawn() {}
