// BehaviourMovementStrafe360: accelerating strafe along a circle around a centre, with vertical
// drift inside a height band.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

class BehaviourMovementStrafe360 : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementStrafe360)
        Settings(float acceleration, float speed, float ySpeed, engine::Vector2 turnTimeRange,
                 engine::Vector2 yTurnTimeRange, engine::Vector2 heightRange,
                 engine::Vector3 center)
            : acceleration(acceleration),
              speed(speed),
              ySpeed(ySpeed),
              turnTimeRange(turnTimeRange),
              yTurnTimeRange(yTurnTimeRange),
              heightRange(heightRange),
              center(center) {}
        float acceleration;  // both axes, units per second squared
        float speed;         // top speed along the arc
        float ySpeed;        // top vertical speed (each leg draws up to this)
        engine::Vector2 turnTimeRange;
        engine::Vector2 yTurnTimeRange;
        engine::Vector2 heightRange;  // y bounds
        engine::Vector3 center;       // only x and z are used
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementStrafe360)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Position}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float radius = 0;
    float xAxis = 0;
    float yAxis = 0;
    float xPos = 0;  // arc length; 0 is straight along +z from the centre
    float turnTimer = 0;
    float yTurnTimer = 0;
    float ySpeedCurrent = 0;
    engine::Vector3 velocity;
};
