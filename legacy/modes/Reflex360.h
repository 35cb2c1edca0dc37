// Reflex360: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

// Holds the settings for targets spread in a full circle and the hooks that spawn them.
class Reflex360 : public GameMode {
    AIM_GAME_MODE(Reflex360)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    int targetCount = 3;
    engine::Vector2 sizeRange{0.8f, 1.2f};
    // Measured on the ground plane, so height adds to the real distance: radius 8 at height 6 is
    // 10 from the origin.
    engine::Vector2 radiusRange{8, 12};
    engine::Vector2 heightRange{1, 6};
    AIM_FIELDS(Reflex360, targetCount, sizeRange, radiusRange, heightRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
