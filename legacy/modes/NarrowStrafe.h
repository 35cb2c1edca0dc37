// NarrowStrafe: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class NarrowStrafe : public GameMode {
    AIM_GAME_MODE(NarrowStrafe)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float acceleration = 20;
    float distance = 10;
    float speed = 5;
    float range = 4;  // x bound of the strafe
    float jumpPower = 5;
    float jumpRate = 0.2f;    // chance 0..1 per roll
    float crouchRate = 0.2f;  // chance 0..1 per roll
    float crouchSize = 0.5f;  // crouched height as a fraction
    int targetCount = 1;
    int headShotMultiplier = 3;
    engine::Vector2 turnTimeRange{0.3f, 0.8f};
    engine::Vector2 crouchTimeRange{0.2f, 0.6f};
    AIM_FIELDS(NarrowStrafe, acceleration, distance, speed, range, jumpPower, jumpRate, crouchRate,
               crouchSize, targetCount, headShotMultiplier, turnTimeRange, crouchTimeRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
