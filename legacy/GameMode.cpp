// GameMode: the shared start, accuracy and custom-value step of the legacy game modes.
#include "legacy/GameMode.h"

#include "game/play/GameController.h"

float GameMode::GetAccuracy() const {
    GameController* gc = GameController::instance.Get();
    if (!gc || gc->ShootCount <= 0) return 0;
    return float(gc->HitCount) * 100.0f / float(gc->ShootCount);
}

void GameMode::CheckAndSetCustomTrainingData() {
    if (GameController::customTask) SetCustomTrainingData();
}

void GameMode::Start() {
    CheckAndSetCustomTrainingData();
    StartMode();
}
