// TimedBots: descriptor, custom values, start and respawn.
#include "legacy/modes/TimedBots.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters TimedBots::GetGameParameters() const {
    return GameParameterTable::Build("TimedBots", {float(width), visibleTime, waitTime},
                                     {distanceRange});
}

void TimedBots::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(width);
    r.Divide(visibleTime, 10.0f);
    r.Divide(waitTime, 10.0f);
    r.VectorWhole(distanceRange);
}

// @@LOGIC
void TimedBots::StartMode() {}

void TimedBots::TargetDestroyed() {}

void TimedBots::Spawn() {}
