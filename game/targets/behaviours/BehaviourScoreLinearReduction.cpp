// BehaviourScoreLinearReduction: the hit value falls linearly to its minimum.
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"

#include "engine/math/Mathf.h"

using engine::Mathf;

void BehaviourScoreLinearReduction::OnInitialize() {
    if (settings) timer = settings->reductionTime;
}

void BehaviourScoreLinearReduction::OnUpdate(float deltaTime) {
    if (!settings) return;
    const Settings& s = *settings;
    // A reduction time of zero or less means the minimum at once (no division by zero).
    float share = s.reductionTime > 0 ? Mathf::Clamp01(timer / s.reductionTime) : 0.0f;
    float value = share * (float(s.defaultScore) - float(s.minimumScore)) + float(s.minimumScore);
    SetScoreOnHit(Mathf::RoundToInt(value));
    timer -= deltaTime;
}
