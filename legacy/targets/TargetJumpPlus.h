// TargetJumpPlus: bounces between its range's edges, drawing a new direction, speed and
// height at every landing; a tracking target (200 a hit) that is never destroyed.
#pragma once

#include "engine/math/Vector.h"
#include "legacy/Target.h"

class TargetJumpPlus : public Target {
public:
    void Init() override;
    void SetRange(float min, float max) { range = {min, max}; }

    engine::Vector2 speedRange{1, 4};
    engine::Vector2 jumpHeightRange{1, 4};
    engine::Vector2 range{-12, 12};
    float speed = 0;
    float jumpHeight = 0;
    float baseHeight = 0;
    float angle = 0;
    int direction = 1;

protected:
    void Update() override;
    void FixedUpdate() override { StepFlash(); }
    void Hit(float angle) override;

private:
    void DrawLeg();
};
