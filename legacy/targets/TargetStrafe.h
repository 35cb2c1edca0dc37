// TargetStrafe: strafes inside +-moveRange/2, turning at drawn times; loses 1 HP a hit, and
// the hit that takes it from 1 to 0 scores 2000 down to 1000 over 10 s.
#pragma once

#include "engine/math/Vector.h"
#include "legacy/Target.h"

class TargetStrafe : public Target {
public:
    void Init() override;

    int hp = 3;
    float speed = 5;
    float moveRange = 10;
    engine::Vector2 turnTimeRange{1, 3};
    engine::Vector3 startPosition;
    int direction = 1;
    float turnTimer = 0;

protected:
    void Update() override;
    void Hit(float angle) override;
};
