// TargetHumanStrafe: a two-part human target swaying sideways: x = start x + moveRange x
// sin(angle), the angle growing at `speed` degrees per second.
#pragma once

#include "engine/math/Vector.h"
#include "legacy/targets/TargetHumanStatic.h"

class TargetHumanStrafe : public TargetHumanStatic {
public:
    void Init() override;

    float speed = 60;  // degrees per second
    float moveRange = 3;
    engine::Vector3 startPosition;
    float angle = 0;

protected:
    void Update() override;
};
