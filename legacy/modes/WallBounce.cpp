// WallBounce: descriptor, custom values, start and respawn.
#include "legacy/modes/WallBounce.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters WallBounce::GetGameParameters() const {
    return GameParameterTable::Build("WallBounce", {range, float(hp), float(targetCount), distance},
                                     {sizeRange, heightRange, turnTimeRange, speedRange});
}

void WallBounce::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Int(targetCount);
    r.Copy(distance);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

// @@LOGIC
void WallBounce::StartMode() {}

void WallBounce::TargetDestroyed() {}

void WallBounce::Spawn() {}
