// BehaviourMovementWallBounce: straight-line motion bouncing off the edges of a rectangle in the
// x-y plane, with a new direction on a timer.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

class BehaviourMovementWallBounce : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementWallBounce)
        Settings(engine::Vector2 speedRange, engine::Vector2 xRange, engine::Vector2 yRange,
                 engine::Vector2 turnTimeRange)
            : speedRange(speedRange),
              xRange(xRange),
              yRange(yRange),
              turnTimeRange(turnTimeRange) {}
        engine::Vector2 speedRange;
        engine::Vector2 xRange;  // x bounds
        engine::Vector2 yRange;  // y bounds
        engine::Vector2 turnTimeRange;
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementWallBounce)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Position}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    // Points the motion along `angle` (degrees from +x towards +y) at the drawn speed.
    void SetDirection(float angle);

    std::unique_ptr<Settings> settings;
    float speed = 0;
    float turnTimer = 0;
    float turnTime = 0;
    engine::Vector2 currentSpeed;  // units per second in x and y
};
