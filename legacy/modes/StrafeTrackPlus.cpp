// StrafeTrackPlus: descriptor, custom values, start and respawn.
#include "legacy/modes/StrafeTrackPlus.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters StrafeTrackPlus::GetGameParameters() const {
    return GameParameterTable::Build("StrafeTrackPlus", {range, distance, height, size, speed},
                                     {turnTimeRange});
}

void StrafeTrackPlus::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Copy(distance);
    r.Copy(height);
    r.Divide(size, 10.0f);
    r.Copy(speed);
    r.Vector(turnTimeRange, 10.0f);
}

// @@LOGIC
void StrafeTrackPlus::StartMode() {}

void StrafeTrackPlus::TargetDestroyed() {}

void StrafeTrackPlus::Spawn() {}
