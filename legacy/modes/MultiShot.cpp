// MultiShot: descriptor, custom values, start and respawn.
#include "legacy/modes/MultiShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters MultiShot::GetGameParameters() const {
    return GameParameterTable::Build("MultiShot", {width, distance, size, growTime, targetCount},
                                     {heightRange});
}

void MultiShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(width);
    r.Whole(distance);
    r.Divide(size, 10.0f);
    r.Whole(growTime, 0.5f);
    r.Whole(targetCount);
    r.Vector(heightRange);
}

// @@LOGIC
void MultiShot::StartMode() {}

void MultiShot::TargetDestroyed() {}

void MultiShot::Spawn() {}
