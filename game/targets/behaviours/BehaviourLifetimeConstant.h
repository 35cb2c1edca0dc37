// BehaviourLifetimeConstant: ends its target after a fixed time (reported as missed).
#pragma once

#include "game/targets/TargetBehaviourBase.h"

class BehaviourLifetimeConstant : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourLifetimeConstant)
        explicit Settings(float lifetime) : lifetime(lifetime) {}
        float lifetime;  // seconds
    };
    AIM_TARGET_BEHAVIOUR(BehaviourLifetimeConstant)

    // Combines with anything, a second lifetime included.
    TargetBehaviourFlags BehaviourFlags() const override { return {}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float timer = 0;
};
