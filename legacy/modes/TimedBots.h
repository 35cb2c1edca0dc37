// TimedBots: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class TimedBots : public GameMode {
    AIM_GAME_MODE(TimedBots)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    int width = 14;
    float visibleTime = 1.5f;              // seconds a bot stays
    float waitTime = 0.3f;                 // seconds before the next one
    engine::Vector2 distanceRange{8, 12};  // whole metres (first, last - 1)
    AIM_FIELDS(TimedBots, width, visibleTime, waitTime, distanceRange)

    float timer = 0;
    engine::Ref<engine::GameObject> spawned;  // the bot on show

protected:
    void StartMode() override;
    void Update() override;

private:
    void Spawn();
};
