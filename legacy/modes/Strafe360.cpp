// Strafe360: descriptor, custom values, start and respawn.
#include "legacy/modes/Strafe360.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters Strafe360::GetGameParameters() const {
    return GameParameterTable::Build(
        "Strafe360", {acceleration, distance, speed, float(targetCount)}, {turnTimeRange});
}

void Strafe360::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(acceleration);
    r.Whole(distance);
    r.Whole(speed);
    r.Int(targetCount);
    r.Vector(turnTimeRange);
}

void Strafe360::InitStage() {
    GameController::SwitchStage(3);
}

// @@LOGIC
void Strafe360::StartMode() {}

void Strafe360::TargetDestroyed() {}

void Strafe360::Spawn() {}
