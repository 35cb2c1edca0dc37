// BehaviourMovementSinStrafe: swings the target's inner object side to side; combines with a
// behaviour that moves the root.
#pragma once

#include "game/targets/TargetBehaviourBase.h"

class BehaviourMovementSinStrafe : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementSinStrafe)
        Settings(float timeLoop, float moveRangeHalf)
            : timeLoop(timeLoop), moveRangeHalf(moveRangeHalf) {}
        float timeLoop;       // seconds per full swing
        float moveRangeHalf;  // amplitude in units
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementSinStrafe)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::LocalPosition}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float angle = 0;  // degrees
};
