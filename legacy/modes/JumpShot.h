// JumpShot: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

// Holds the settings of the jumping target mode and the hooks that spawn from them. Custom values
// replace the defaults, and every spawn reads the fields afresh.
class JumpShot : public GameMode {
    AIM_GAME_MODE(JumpShot)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 14;
    int count = 3;
    // Used for the z of the spawn point; heightRange gives its y.
    engine::Vector2 distanceRange{8, 12};
    engine::Vector2 sizeRange{0.8f, 1.2f};
    engine::Vector2 heightRange{1, 3};
    // Turned into one number per spawn, as is speedRange.
    engine::Vector2 jumpHeightRange{1, 3};
    engine::Vector2 speedRange{3, 8};
    AIM_FIELDS(JumpShot, range, count, distanceRange, sizeRange, heightRange, jumpHeightRange,
               speedRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
