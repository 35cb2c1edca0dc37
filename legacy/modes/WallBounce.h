// WallBounce: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

// Holds the settings of a mode whose targets are limited both sideways and in height; each target
// receives a copy at spawn.
class WallBounce : public GameMode {
    AIM_GAME_MODE(WallBounce)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 10;
    int hp = 20;
    int targetCount = 1;
    float distance = 10;
    engine::Vector2 sizeRange{1, 1.5f};
    // Serves twice: for the start height and as the limit given to the target.
    engine::Vector2 heightRange{2, 6};
    engine::Vector2 turnTimeRange{1, 3};
    engine::Vector2 speedRange{3, 6};
    AIM_FIELDS(WallBounce, range, hp, targetCount, distance, sizeRange, heightRange, turnTimeRange,
               speedRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
