// WallShot: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class WallShot : public GameMode {
    AIM_GAME_MODE(WallShot)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 14;  // distance between the walls
    float distance = 10;
    float targetCount = 3;
    engine::Vector2 sizeRange{0.8f, 1.2f};
    engine::Vector2 heightRange{2, 5};
    engine::Vector2 speedRange{3, 6};
    AIM_FIELDS(WallShot, range, distance, targetCount, sizeRange, heightRange, speedRange)

    // Editor-set: the walls the targets slide between.
    engine::Prefab wallLeft;
    engine::Prefab wallRight;

protected:
    void StartMode() override;

private:
    void Spawn();
};
