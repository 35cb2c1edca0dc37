// SwitchTrack: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

// Holds the settings of a mode with several strafing targets; the ranges are drawn from per
// target, the single values are shared.
class SwitchTrack : public GameMode {
    AIM_GAME_MODE(SwitchTrack)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 14;
    // Whole number here and in the target, but cast to float for the descriptor, as is the target
    // count.
    int hp = 20;
    int targetCount = 3;
    engine::Vector2 distanceRange{8, 12};
    engine::Vector2 sizeRange{0.8f, 1.2f};
    engine::Vector2 heightRange{2, 5};
    engine::Vector2 turnTimeRange{1, 3};
    engine::Vector2 speedRange{3, 6};
    AIM_FIELDS(SwitchTrack, range, hp, targetCount, distanceRange, sizeRange, heightRange,
               turnTimeRange, speedRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
