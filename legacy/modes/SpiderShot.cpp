// SpiderShot: descriptor, custom values, start and respawn.
#include "legacy/modes/SpiderShot.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters SpiderShot::GetGameParameters() const {
    return GameParameterTable::Build("SpiderShot", {width, height, distance},
                                     {heightRange, sizeRange});
}

void SpiderShot::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(width);
    r.Whole(height);
    r.Whole(distance);
    r.Vector(heightRange);
    r.Vector(sizeRange, 10.0f);
}

// @@LOGIC
void SpiderShot::StartMode() {}

void SpiderShot::TargetDestroyed() {}

void SpiderShot::Spawn() {}
