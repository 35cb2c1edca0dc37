// FallingFlick: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class FallingFlick : public GameMode {
    AIM_GAME_MODE(FallingFlick)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 14;
    float distance = 10;
    float height = 6;  // spawn height is height + 1.5
    float targetCount = 3;
    engine::Vector2 sizeRange{0.8f, 1.2f};
    AIM_FIELDS(FallingFlick, range, distance, height, targetCount, sizeRange)

    // Editor-set: the wall the targets fall in front of.
    engine::Prefab wallTemplate;

protected:
    void StartMode() override;

private:
    void Spawn();
};
