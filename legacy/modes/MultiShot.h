// MultiShot: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class MultiShot : public GameMode {
    AIM_GAME_MODE(MultiShot)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float width = 14;
    float distance = 10;
    float size = 1.2f;      // full size
    float growTime = 2;     // seconds to full size (and as long again to shrink)
    float targetCount = 6;  // targets alive at most
    int firstCount = 1;     // targets counted as added at the start
    engine::Vector2 heightRange{2, 6};
    AIM_FIELDS(MultiShot, width, distance, size, growTime, targetCount, firstCount, heightRange)

    float timer = 0;  // since the last added target

protected:
    void StartMode() override;
    void Update() override;

private:
    void Spawn();
};
