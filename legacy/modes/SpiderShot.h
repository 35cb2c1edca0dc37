// SpiderShot: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class SpiderShot : public GameMode {
    AIM_GAME_MODE(SpiderShot)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float width = 14;
    float height = 4;  // height of the centre target
    float distance = 10;
    engine::Vector2 heightRange{2, 7};
    engine::Vector2 sizeRange{0.6f, 1.0f};
    AIM_FIELDS(SpiderShot, width, height, distance, heightRange, sizeRange)

    bool center = true;

protected:
    void StartMode() override;

private:
    void Spawn();
};
