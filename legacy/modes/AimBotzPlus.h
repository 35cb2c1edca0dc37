// AimBotzPlus: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class AimBotzPlus : public GameMode {
    AIM_GAME_MODE(AimBotzPlus)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;
    void InitStage() override;

    // Editor-set defaults, overwritten by custom values.
    float botHeight = -0.5f;  // floor height of the bots
    int count = 3;
    engine::Vector2 distanceRange{8, 16};  // whole-metre depths drawn from (first, last - 1)
    AIM_FIELDS(AimBotzPlus, botHeight, count, distanceRange)

    static constexpr int OVERLAP_TRIAL_COUNT = 10;
    int targetCount = 0;

protected:
    void StartMode() override;

private:
    void Spawn();
};
