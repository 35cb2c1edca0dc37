// TargetJump: travels sideways between its range's edges with a steady bounce; a kill scores
// 2000 down to 1000 over 10 s.
#pragma once

#include "engine/math/Vector.h"
#include "legacy/Target.h"

class TargetJump : public Target {
public:
    void Init() override;
    void SetRange(float min, float max) { range = {min, max}; }

    float jumpHeight = 2;
    float speed = 5;
    engine::Vector2 range{-12, 12};  // x bounds until a mode sets them
    float baseHeight = 0;
    float angle = 0;  // degrees of the bounce
    int direction = 1;

protected:
    void Update() override;
    void Hit(float angle) override;
};
