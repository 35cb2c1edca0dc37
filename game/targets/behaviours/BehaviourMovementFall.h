// BehaviourMovementFall: drops its target under gravity up to a speed limit, ending it below a
// height.
#pragma once

#include "game/targets/TargetBehaviourBase.h"

class BehaviourMovementFall : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementFall)
        Settings(float resetHeight, float gravityModifier, float speedLimit)
            : resetHeight(resetHeight), gravityModifier(gravityModifier), speedLimit(speedLimit) {}
        float resetHeight;      // the target ends once its bottom passes below this y
        float gravityModifier;  // times 9.81 units per second squared
        float speedLimit;       // units per second, either sign
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementFall)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Position}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float velocity = 0;  // units per second, up positive
};
