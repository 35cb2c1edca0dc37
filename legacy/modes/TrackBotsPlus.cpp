// TrackBotsPlus: descriptor, custom values, start and respawn.
#include "legacy/modes/TrackBotsPlus.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters TrackBotsPlus::GetGameParameters() const {
    return GameParameterTable::Build(
        "TrackBotsPlus",
        {acceleration, distance, speed, jumpPower, jumpRate, crouchRate, crouchSize,
         float(targetCount), float(headShotMultiplier)},
        {turnTimeRange, crouchTimeRange});
}

void TrackBotsPlus::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(acceleration);
    r.Whole(distance);
    r.Whole(speed);
    r.Whole(jumpPower);
    r.IntFirstDivide(jumpRate, 100.0f);
    r.IntFirstDivide(crouchRate, 100.0f);
    r.IntFirstDivide(crouchSize, 10.0f);
    r.Int(targetCount);
    r.Int(headShotMultiplier);
    r.Vector(turnTimeRange);
    r.Vector(crouchTimeRange);
}

// @@LOGIC
void TrackBotsPlus::StartMode() {}

void TrackBotsPlus::TargetDestroyed() {}

void TrackBotsPlus::Spawn() {}
