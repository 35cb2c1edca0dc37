// TargetStrafe360: an accelerating strafe along the circle of its spawn distance around the
// world origin, drifting up and down inside a height band; 200 a hit, 4 HP a hit unless
// invincible.
#pragma once

#include "engine/math/Vector.h"
#include "legacy/Target.h"

class TargetStrafe360 : public Target {
public:
    void Init() override;

    float accel = 15;
    float speed = 5;
    float ySpeed = 2;
    engine::Vector2 turnTimeRange{1, 3};
    engine::Vector2 yTurnTimeRange{0.5f, 1.5f};
    engine::Vector2 heightRange{1.5f, 5};
    int hp = 100;
    int maxHp = 100;
    bool invincible = false;

    float radius = 0;
    float xPos = 0;  // arc length; 0 is straight along +z
    float xAxis = 1;
    float yAxis = 1;
    float turnTimer = 0;
    float yTurnTimer = 0;
    float ySpeedCurrent = 0;
    engine::Vector2 velocity;

protected:
    void Update() override;
    void FixedUpdate() override { StepFlash(); }
    void Hit(float angle) override;
};
