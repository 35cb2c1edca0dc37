// CircleShot: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class CircleShot : public GameMode {
    AIM_GAME_MODE(CircleShot)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    int targetHp = 3;                    // hits to kill
    engine::Vector2 speedRange{30, 60};  // degrees per second
    engine::Vector2 radiusRange{8, 12};
    engine::Vector2 heightRange{2, 5};
    AIM_FIELDS(CircleShot, targetHp, speedRange, radiusRange, heightRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
