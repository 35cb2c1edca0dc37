// VerticalBots: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class VerticalBots : public GameMode {
    AIM_GAME_MODE(VerticalBots)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;
    void InitStage() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 14;
    int hp = 20;
    int targetCount = 3;
    int headShotMultiplier = 4;
    float lower = -4;  // platform heights
    float upper = 8;
    float distance = 14;
    float mid = 2;  // no custom value: always the editor height
    engine::Vector2 turnTimeRange{2, 4};
    engine::Vector2 speedRange{2, 5};
    AIM_FIELDS(VerticalBots, range, hp, targetCount, headShotMultiplier, lower, upper, distance,
               mid, turnTimeRange, speedRange)

    // Editor-set: the platform the bots stand on.
    engine::Prefab platform;

protected:
    void StartMode() override;

private:
    void Spawn();
};
