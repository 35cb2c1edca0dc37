// VerticalBots: descriptor, custom values, start and respawn.
#include "legacy/modes/VerticalBots.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters VerticalBots::GetGameParameters() const {
    return GameParameterTable::Build(
        "VerticalBots",
        {range, float(hp), float(targetCount), float(headShotMultiplier), lower, upper, distance},
        {turnTimeRange, speedRange});
}

void VerticalBots::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Int(targetCount);
    r.Int(headShotMultiplier);
    r.Copy(lower);
    r.Copy(upper);
    r.Copy(distance);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

void VerticalBots::InitStage() {
    GameController::SwitchStage(1);
}

// @@LOGIC
void VerticalBots::StartMode() {}

void VerticalBots::TargetDestroyed() {}

void VerticalBots::Spawn() {}
