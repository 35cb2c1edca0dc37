// TrackBots: descriptor, custom values, start and respawn.
#include "legacy/modes/TrackBots.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters TrackBots::GetGameParameters() const {
    return GameParameterTable::Build(
        "TrackBots", {range, float(hp), float(targetCount), float(headShotMultiplier)},
        {distanceRange, turnTimeRange, speedRange});
}

void TrackBots::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Int(targetCount);
    r.Int(headShotMultiplier);
    r.Vector(distanceRange);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

// @@LOGIC
void TrackBots::StartMode() {}

void TrackBots::TargetDestroyed() {}

void TrackBots::Spawn() {}
