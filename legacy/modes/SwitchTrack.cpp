// SwitchTrack: descriptor, custom values, start and respawn.
#include "legacy/modes/SwitchTrack.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters SwitchTrack::GetGameParameters() const {
    return GameParameterTable::Build(
        "SwitchTrack", {range, float(hp), float(targetCount)},
        {distanceRange, sizeRange, heightRange, turnTimeRange, speedRange});
}

void SwitchTrack::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Int(targetCount);
    r.Vector(distanceRange);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

// @@LOGIC
void SwitchTrack::StartMode() {}

void SwitchTrack::TargetDestroyed() {}

void SwitchTrack::Spawn() {}
