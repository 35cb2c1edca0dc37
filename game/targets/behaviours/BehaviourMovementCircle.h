// BehaviourMovementCircle: circles its target around a centre at its spawn height, reversing on a
// timer.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

class BehaviourMovementCircle : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementCircle)
        Settings(engine::Vector2 speedRange, engine::Vector2 turnTimeRange, engine::Vector3 center)
            : speedRange(speedRange), turnTimeRange(turnTimeRange), center(center) {}
        engine::Vector2 speedRange;     // degrees per second
        engine::Vector2 turnTimeRange;  // seconds between reversals
        engine::Vector3 center;         // only x and z are used
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementCircle)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Position}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float radius = 0;
    float timer = 0;
    float angle = 0;  // degrees, measured from +x towards +z
    float speed = 0;  // degrees per second
    float startHeight = 0;
    bool clockwise = false;
};
