// BehaviourMovementJump: bounces its target along x between two bounds.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

// Holds the ranges and the running state of a bouncing sideways motion. Speed and height are drawn
// once at the start and kept for every later bounce, while the phase angle and the direction
// change from update to update. Height is rebuilt from baseHeight each time, so it does not drift.
class BehaviourMovementJump : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementJump)
        Settings(engine::Vector2 jumpHeightRange, engine::Vector2 speedRange,
                 engine::Vector2 areaRange, float gravityModifier)
            : jumpHeightRange(jumpHeightRange),
              speedRange(speedRange),
              areaRange(areaRange),
              gravityModifier(gravityModifier) {}
        engine::Vector2 jumpHeightRange;
        engine::Vector2 speedRange;  // sideways units per second
        engine::Vector2 areaRange;   // x bounds
        float gravityModifier;       // scales the bounce rate
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementJump)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Position}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float baseHeight = 0;
    float angle = 0;  // degrees; one bounce is 180
    float speed = 0;
    float jumpHeight = 0;
    // Kept as a flag between updates; OnUpdate turns it into +1 or -1 for the edge rule and stores
    // the result back.
    bool moveRight = false;
};
