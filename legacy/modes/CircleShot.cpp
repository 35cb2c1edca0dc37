// CircleShot: descriptor, custom values, start and respawn.
#include "legacy/modes/CircleShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters CircleShot::GetGameParameters() const {
    return GameParameterTable::Build("CircleShot", {float(targetHp)},
                                     {speedRange, radiusRange, heightRange});
}

void CircleShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(targetHp);
    r.Vector(speedRange);
    r.Vector(radiusRange);
    r.Vector(heightRange);
}

// @@LOGIC
void CircleShot::StartMode() {}

void CircleShot::TargetDestroyed() {}

void CircleShot::Spawn() {}
