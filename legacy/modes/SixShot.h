// SixShot: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

// Holds the settings of a mode with equally sized targets and a bounded search for free spots;
// custom values replace the defaults before they are used for spawning.
class SixShot : public GameMode {
    AIM_GAME_MODE(SixShot)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float width = 10;
    float distance = 10;
    float size = 1;
    // Kept as a float, so it goes to the descriptor, Prepare and SpawnCount without a cast.
    float targetCount = 6;
    engine::Vector2 heightRange{2, 6};
    AIM_FIELDS(SixShot, width, distance, size, targetCount, heightRange)

    static constexpr int OVERLAP_TRIAL_COUNT = 10;

protected:
    void StartMode() override;

private:
    void Spawn();
};
