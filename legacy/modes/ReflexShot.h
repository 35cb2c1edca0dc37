// ReflexShot: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

// Holds the settings of a mode with a single target on a flat plane, replaced each time it is
// destroyed.
class ReflexShot : public GameMode {
    AIM_GAME_MODE(ReflexShot)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 14;
    // The z of every spawn; only x and y vary, so size alone is not tied to depth.
    float distance = 10;
    engine::Vector2 sizeRange{0.8f, 1.2f};
    engine::Vector2 heightRange{2, 6};
    AIM_FIELDS(ReflexShot, range, distance, sizeRange, heightRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
