// AimBotzPlus: descriptor, custom values, start and respawn.
#include "legacy/modes/AimBotzPlus.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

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

// @@LOGIC
void AimBotzPlus::StartMode() {}

void AimBotzPlus::TargetDestroyed() {}

void AimBotzPlus::Spawn() {}
