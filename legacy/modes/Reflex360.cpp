// Reflex360: descriptor, custom values, start and respawn.
#include "legacy/modes/Reflex360.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters Reflex360::GetGameParameters() const {
    return GameParameterTable::Build("Reflex360", {float(targetCount)},
                                     {sizeRange, radiusRange, heightRange});
}

void Reflex360::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(targetCount);
    r.Vector(sizeRange, 10.0f);
    r.Vector(radiusRange);
    r.Vector(heightRange);
}

// @@LOGIC
void Reflex360::StartMode() {}

void Reflex360::TargetDestroyed() {}

void Reflex360::Spawn() {}
