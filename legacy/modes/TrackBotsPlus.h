// TrackBotsPlus: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

// Holds the settings of a mode whose bots get their acceleration, jump and crouch behaviour from
// here at spawn.
class TrackBotsPlus : public GameMode {
    AIM_GAME_MODE(TrackBotsPlus)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float acceleration = 20;
    float distance = 10;  // radius of the circle
    float speed = 5;
    float jumpPower = 5;
    // A fraction, like crouchRate below: custom values arrive a hundred times larger and are
    // divided on reading.
    float jumpRate = 0.2f;
    float crouchRate = 0.2f;
    // Also a fraction, but read with a divisor of 10.
    float crouchSize = 0.5f;
    int targetCount = 1;
    int headShotMultiplier = 3;
    engine::Vector2 turnTimeRange{1, 2};
    engine::Vector2 crouchTimeRange{1, 2};
    AIM_FIELDS(TrackBotsPlus, acceleration, distance, speed, jumpPower, jumpRate, crouchRate,
               crouchSize, targetCount, headShotMultiplier, turnTimeRange, crouchTimeRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
