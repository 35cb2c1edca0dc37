// JumpShotPlus: descriptor, custom values, start and respawn.
#include "legacy/modes/JumpShotPlus.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters JumpShotPlus::GetGameParameters() const {
    return GameParameterTable::Build("JumpShotPlus", {range, distance, size, defaultHeight},
                                     {jumpHeightRange, speedRange});
}

void JumpShotPlus::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Divide(size, 10.0f);
    r.Copy(defaultHeight);
    r.Vector(jumpHeightRange, 10.0f);
    r.Vector(speedRange, 10.0f);
}

// @@LOGIC
void JumpShotPlus::StartMode() {}

void JumpShotPlus::TargetDestroyed() {}

void JumpShotPlus::Spawn() {}
