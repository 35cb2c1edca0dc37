// TargetTrackStrafe: a strafing tracking target: 200 down to 140 a hit over 5 s, 4 HP a hit
// unless invincible.
#pragma once

#include "engine/math/Vector.h"
#include "legacy/Target.h"

class TargetTrackStrafe : public Target {
public:
    void Init() override;

    int hp = 25;
    int maxHp = 25;
    float speed = 5;
    float moveRange = 10;
    engine::Vector2 turnTimeRange{1, 3};
    bool invincible = false;
    int direction = 1;
    float turnTimer = 0;

protected:
    void Update() override;
    void FixedUpdate() override { StepFlash(); }
    void Hit(float angle) override;
};
