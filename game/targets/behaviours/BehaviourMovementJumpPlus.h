// BehaviourMovementJumpPlus: bounces along x, re-rolling direction, speed and height at each
// landing.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

class BehaviourMovementJumpPlus : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementJumpPlus)
        Settings(engine::Vector2 speedRange, engine::Vector2 jumpHeightRange,
                 engine::Vector2 areaRange, float gravityModifier)
            : speedRange(speedRange),
              jumpHeightRange(jumpHeightRange),
              areaRange(areaRange),
              gravityModifier(gravityModifier) {}
        engine::Vector2 speedRange;
        engine::Vector2 jumpHeightRange;
        engine::Vector2 areaRange;  // x bounds
        float gravityModifier;
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementJumpPlus)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Position}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    // Draws a new direction, speed and height for the next bounce.
    void ChooseBounce();

    std::unique_ptr<Settings> settings;
    int hDirection = 0;  // +1 or -1
    float baseHeight = 0;
    float angle = 0;  // degrees; one bounce is 180
    float currentSpeed = 0;
    float currentJumpHeight = 0;
};
