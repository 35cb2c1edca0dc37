// BehaviourScoreLinearReduction: a hit is worth less the longer the target has lived.
#pragma once

#include "game/targets/TargetBehaviourBase.h"

class BehaviourScoreLinearReduction : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourScoreLinearReduction)
        Settings(int defaultScore, int minimumScore, float reductionTime)
            : defaultScore(defaultScore),
              minimumScore(minimumScore),
              reductionTime(reductionTime) {}
        int defaultScore;     // value of a hit in the first frame
        int minimumScore;     // value from reductionTime on
        float reductionTime;  // seconds
    };
    AIM_TARGET_BEHAVIOUR(BehaviourScoreLinearReduction)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Score}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float timer = 0;
};
