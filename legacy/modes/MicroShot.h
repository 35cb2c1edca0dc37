// MicroShot: legacy game mode (see GameMode).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "legacy/GameMode.h"

class MicroShot : public GameMode {
    AIM_GAME_MODE(MicroShot)

    GameParameters GetGameParameters() const override;
    void SetCustomTrainingData() override;
    void TargetDestroyed() override;

    // Editor-set defaults, overwritten by custom values.
    float range = 3;  // how far the outer target is from the centre one
    float height = 3;
    float distance = 10;
    engine::Vector2 sizeRange{0.3f, 0.6f};
    AIM_FIELDS(MicroShot, range, height, distance, sizeRange)

    bool center = true;  // the next spawn is the centre target

protected:
    void StartMode() override;

private:
    void Spawn();
};
