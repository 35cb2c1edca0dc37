// Scatter: descriptor, custom values, start and respawn.
#include "legacy/modes/Scatter.h"

#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"

GameParameters Scatter::GetGameParameters() const {
    return GameParameterTable::Build("Scatter", {range, distance, float(scatterCount)},
                                     {sizeRange, heightRange, scatterRange});
}

void Scatter::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Whole(distance);
    r.Int(scatterCount);
    r.Vector(sizeRange, 10.0f);
    r.Vector(heightRange);
    r.Vector(scatterRange);
}

// @@LOGIC
void Scatter::StartMode() {}

void Scatter::TargetDestroyed() {}

void Scatter::Spawn() {}
