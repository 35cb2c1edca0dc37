// BehaviourScaleGrow: grows its target from nothing to a peak and back, then ends it.
#pragma once

#include "game/targets/TargetBehaviourBase.h"

class BehaviourScaleGrow : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourScaleGrow)
        Settings(float maxSize, float growTime) : maxSize(maxSize), growTime(growTime) {}
        float maxSize;   // uniform scale at the peak
        float growTime;  // seconds from zero to the peak
    };
    AIM_TARGET_BEHAVIOUR(BehaviourScaleGrow)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Scale}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float timer = 0;
};
