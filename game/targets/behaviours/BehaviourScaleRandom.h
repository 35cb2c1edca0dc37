// BehaviourScaleRandom: gives its target one random uniform scale at the start.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

class BehaviourScaleRandom : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourScaleRandom)
        explicit Settings(engine::Vector2 scaleRange) : scaleRange(scaleRange) {}
        engine::Vector2 scaleRange;  // low and high uniform scale, both included
    };
    AIM_TARGET_BEHAVIOUR(BehaviourScaleRandom)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Scale}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override {}
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
};
