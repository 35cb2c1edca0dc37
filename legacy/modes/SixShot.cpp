// SixShot: descriptor, custom values, start and respawn.
#include "legacy/modes/SixShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters SixShot::GetGameParameters() const {
    return GameParameterTable::Build("SixShot", {width, distance, size, targetCount},
                                     {heightRange});
}

void SixShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(width);
    r.Whole(distance);
    r.Divide(size, 10.0f);
    r.Whole(targetCount);
    r.Vector(heightRange);
}

// @@LOGIC
void SixShot::StartMode() {}

void SixShot::TargetDestroyed() {}

void SixShot::Spawn() {}
