// GridShot: legacy game mode (see GameMode).
#pragma once

#include <vector>
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class GridShot : public GameMode {
    AIM_GAME_MODE(GridShot)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    int width = 3;   // columns
    int height = 3;  // rows
    int distance = 10;
    int count = 3;         // targets alive at once
    float baseHeight = 2;  // height of the lowest row
    float spacing = 1.5f;  // metres between neighbours
    AIM_FIELDS(GridShot, width, height, distance, count, baseHeight, spacing)

    std::vector<engine::Vector3> positions;
    int targetCount = 0;

protected:
    void StartMode() override;

private:
    void Spawn();
};
