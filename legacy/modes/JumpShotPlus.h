// JumpShotPlus: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class JumpShotPlus : public GameMode {
    AIM_GAME_MODE(JumpShotPlus)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 6;  // half width of the bounce lane
    float distance = 10;
    float size = 0.8f;
    float defaultHeight = 2;  // floor height
    engine::Vector2 jumpHeightRange{1, 4};
    engine::Vector2 speedRange{1, 4};
    AIM_FIELDS(JumpShotPlus, range, distance, size, defaultHeight, jumpHeightRange, speedRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
