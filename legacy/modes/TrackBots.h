// TrackBots: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

// Holds the settings of a mode with several strafing bots, where distance and speed are ranges
// drawn from per bot.
class TrackBots : public GameMode {
    AIM_GAME_MODE(TrackBots)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 10;
    int hp = 20;
    int targetCount = 3;
    // Handed to each bot at spawn; the mode does no damage calculation of its own.
    int headShotMultiplier = 3;
    engine::Vector2 distanceRange{8, 12};
    engine::Vector2 turnTimeRange{2, 4};
    engine::Vector2 speedRange{2, 5};
    AIM_FIELDS(TrackBots, range, hp, targetCount, headShotMultiplier, distanceRange, turnTimeRange,
               speedRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
