// FallingFlick: descriptor, custom values, start and respawn.
#include "legacy/modes/FallingFlick.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters FallingFlick::GetGameParameters() const {
    return GameParameterTable::Build("FallingFlick", {range, distance, height, targetCount},
                                     {sizeRange});
}

void FallingFlick::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Copy(height);
    r.Copy(targetCount);
    r.Vector(sizeRange, 10.0f);
}

// @@LOGIC
void FallingFlick::StartMode() {}

void FallingFlick::TargetDestroyed() {}

void FallingFlick::Spawn() {}
