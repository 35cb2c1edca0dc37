// BehaviourMovementWallShot: waits, then slides its target along -x, ending it past a threshold.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

class BehaviourMovementWallShot : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementWallShot)
        Settings(float xThreshold, engine::Vector2 startTimeRange, engine::Vector2 speedRange)
            : xThreshold(xThreshold), startTimeRange(startTimeRange), speedRange(speedRange) {}
        float xThreshold;                // the target ends once its x is below this
        engine::Vector2 startTimeRange;  // seconds of waiting before it moves
        engine::Vector2 speedRange;
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementWallShot)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Position}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float moveTimer = 0;
    float speed = 0;
};
