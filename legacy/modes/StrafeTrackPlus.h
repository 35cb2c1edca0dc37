// StrafeTrackPlus: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

// Holds the settings of a mode with one strafing target, whose size, height and speed are single
// values, not ranges.
class StrafeTrackPlus : public GameMode {
    AIM_GAME_MODE(StrafeTrackPlus)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 10;
    float distance = 10;
    float height = 3;
    float size = 1.2f;
    float speed = 5;
    // Passed unchanged to the target at spawn; a later change reaches only targets spawned after
    // it.
    engine::Vector2 turnTimeRange{0.5f, 2};
    AIM_FIELDS(StrafeTrackPlus, range, distance, height, size, speed, turnTimeRange)

protected:
    void StartMode() override;

private:
    void Spawn();
};
