// Strafe360: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class Strafe360 : public GameMode {
    AIM_GAME_MODE(Strafe360)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;
    void InitStage() override;

    // Editor-set defaults, overwritten by custom values.
    float acceleration = 15;
    float distance = 10;  // radius of the circle
    float speed = 5;
    int targetCount = 1;
    engine::Vector2 turnTimeRange{1, 3};
    float ySpeed = 2;  // top vertical speed
    engine::Vector2 yTurnTimeRange{0.5f, 1.5f};
    engine::Vector2 heightRange{1.5f, 5};
    AIM_FIELDS(Strafe360, acceleration, distance, speed, targetCount, turnTimeRange, ySpeed,
               yTurnTimeRange, heightRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
