// TargetWallBounce: drifts in a drawn direction, bouncing off the lane's edges and its height
// band and turning at drawn times. 200 a hit when it has more than 1 HP, 1000 more on the kill.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "legacy/Target.h"

class TargetWallBounce : public Target {
public:
    void Init() override;

    int hp = 20;
    int maxHp = 20;
    float speed = 4;
    float moveRange = 10;
    engine::Vector2 heightRange{2, 6};
    engine::Vector2 turnTimeRange{1, 3};
    // Editor-set: the HP bar, hidden on a target that dies at the first hit.
    engine::Ref<engine::Component> hpBar;

    float turnTime = 0;
    float turnTimer = 0;
    engine::Vector2 velocity;

protected:
    void Update() override;
    void FixedUpdate() override { StepFlash(); }
    void Hit(float angle) override;

private:
    void NewDirection();
};
