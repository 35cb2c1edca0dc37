// ReflexShot: descriptor, custom values, start and respawn.
#include "legacy/modes/ReflexShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters ReflexShot::GetGameParameters() const {
    return GameParameterTable::Build("ReflexShot", {range, distance}, {sizeRange, heightRange});
}

void ReflexShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
}

// @@LOGIC
void ReflexShot::StartMode() {}

void ReflexShot::TargetDestroyed() {}

void ReflexShot::Spawn() {}
