// BehaviourScoreTimeConstant: a fixed score per hit derived from a score per second.
#pragma once

#include "game/targets/TargetBehaviourBase.h"

// Gives each hit a fixed score worked out once at the start, so no update is needed. A rate of 100
// per second times 0.08 seconds per hit gives 8. On destruction the score can be replaced by a
// separate value.
class BehaviourScoreTimeConstant : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourScoreTimeConstant)
        Settings(int scorePerSecond, bool overrideScoreOnDestroy, int scoreOnDestroy)
            : scorePerSecond(scorePerSecond),
              overrideScoreOnDestroy(overrideScoreOnDestroy),
              scoreOnDestroy(scoreOnDestroy) {}
        int scorePerSecond;
        bool overrideScoreOnDestroy;  // the killing hit scores scoreOnDestroy instead
        // Used as it stands, without the per-second scaling, and ignored unless
        // overrideScoreOnDestroy is set.
        int scoreOnDestroy;
    };
    AIM_TARGET_BEHAVIOUR(BehaviourScoreTimeConstant)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Score}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override {}
    void OnHit() override {}
    void OnDestroyed() override;

    std::unique_ptr<Settings> settings;
};
