// AimBotz: descriptor, custom values, start and respawn.
#include "legacy/modes/AimBotz.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters AimBotz::GetGameParameters() const {
    return GameParameterTable::Build("AimBotz", {float(width), float(count)}, {distanceRange});
}

void AimBotz::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(width);
    r.Int(count);
    r.VectorWhole(distanceRange);
}

// @@LOGIC
void AimBotz::StartMode() {}

void AimBotz::TargetDestroyed() {}

void AimBotz::Spawn() {}
