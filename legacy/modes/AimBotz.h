// AimBotz: legacy game mode (see GameMode).
#pragma once

#include <vector>
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class AimBotz : public GameMode {
    AIM_GAME_MODE(AimBotz)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    int width = 10;                        // columns of the spawn grid, 1 m apart
    int count = 3;                         // bots alive at once
    engine::Vector2 distanceRange{8, 12};  // whole-metre rows of the grid (first, last)
    AIM_FIELDS(AimBotz, width, count, distanceRange)

    std::vector<engine::Vector3> positions;
    int targetCount = 0;  // spawns so far

protected:
    void StartMode() override;

private:
    void Spawn();
};
