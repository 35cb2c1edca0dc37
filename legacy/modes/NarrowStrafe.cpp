// NarrowStrafe: descriptor, custom values, start and respawn.
#include "legacy/modes/NarrowStrafe.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters NarrowStrafe::GetGameParameters() const {
    return GameParameterTable::Build(
        "NarrowStrafe",
        {acceleration, distance, speed, range, jumpPower, jumpRate, crouchRate, crouchSize,
         float(targetCount), float(headShotMultiplier)},
        {turnTimeRange, crouchTimeRange});
}

void NarrowStrafe::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(acceleration);
    r.Whole(distance);
    r.Whole(speed);
    r.Whole(range);
    r.Whole(jumpPower);
    r.IntFirstDivide(jumpRate, 100.0f);
    r.IntFirstDivide(crouchRate, 100.0f);
    r.IntFirstDivide(crouchSize, 10.0f);
    r.Int(targetCount);
    r.Int(headShotMultiplier);
    r.Vector(turnTimeRange, 10.0f);
    r.Vector(crouchTimeRange, 10.0f);
}

// @@LOGIC
void NarrowStrafe::StartMode() {}

void NarrowStrafe::TargetDestroyed() {}

void NarrowStrafe::Spawn() {}
