// Scatter: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class Scatter : public GameMode {
    AIM_GAME_MODE(Scatter)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 14;
    float distance = 10;
    int scatterCount = 4;  // targets around each anchor
    engine::Vector2 sizeRange{0.6f, 1.0f};
    engine::Vector2 heightRange{2, 6};
    engine::Vector2 scatterRange{1.5f, 3};  // distance of a scatter target from its anchor
    AIM_FIELDS(Scatter, range, distance, scatterCount, sizeRange, heightRange, scatterRange)

    static constexpr int OVERLAP_TRIAL_COUNT = 10;
    engine::Vector3 anchor;
    bool anchorBatch = true;  // the next batch is an anchor
    int batchCount = 0;       // live targets of the current batch

protected:
    void StartMode() override;

private:
    void Spawn();
};
