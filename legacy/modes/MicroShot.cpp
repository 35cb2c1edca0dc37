// MicroShot: descriptor, custom values, start and respawn.
#include "legacy/modes/MicroShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters MicroShot::GetGameParameters() const {
    return GameParameterTable::Build("MicroShot", {range, height, distance}, {sizeRange});
}

void MicroShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(height);
    r.Whole(distance);
    r.Vector(sizeRange, 10.0f);
}

// @@LOGIC
void MicroShot::StartMode() {}

void MicroShot::TargetDestroyed() {}

void MicroShot::Spawn() {}
