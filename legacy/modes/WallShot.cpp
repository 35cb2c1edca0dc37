// WallShot: descriptor, custom values, start and respawn.
#include "legacy/modes/WallShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters WallShot::GetGameParameters() const {
    return GameParameterTable::Build("WallShot", {range, distance, targetCount},
                                     {sizeRange, heightRange, speedRange});
}

void WallShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Copy(targetCount);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(speedRange);
}

// @@LOGIC
void WallShot::StartMode() {}

void WallShot::TargetDestroyed() {}

void WallShot::Spawn() {}
