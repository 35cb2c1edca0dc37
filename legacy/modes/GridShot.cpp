// GridShot: descriptor, custom values, start and respawn.
#include "legacy/modes/GridShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters GridShot::GetGameParameters() const {
    return GameParameterTable::Build(
        "GridShot", {float(width), float(height), float(distance), float(count)}, {});
}

void GridShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(width);
    r.Int(height);
    r.Int(distance);
    r.Int(count);
}

// @@LOGIC
void GridShot::StartMode() {}

void GridShot::TargetDestroyed() {}

void GridShot::Spawn() {}
