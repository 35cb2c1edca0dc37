// BehaviourScaleGrow: linear grow to the peak, linear shrink, expiry below zero.
#include "game/targets/behaviours/BehaviourScaleGrow.h"

#include <cmath>

using engine::Vector3;

void BehaviourScaleGrow::OnInitialize() {
    if (!settings) return;
    timer = -settings->growTime;
    SetLocalScale(Vector3::zero());
}

void BehaviourScaleGrow::OnUpdate(float deltaTime) {
    if (!settings) return;
    timer += deltaTime;
    float maxSize = settings->maxSize;
    // A grow time of zero or less has no peak to reach: the target ends at its first step
    // instead of taking a non-finite scale.
    float s =
        settings->growTime > 0 ? maxSize - std::fabs(timer) * maxSize / settings->growTime : -1.0f;
    if (s < 0) {
        SetLocalScale(Vector3::zero());
        Destroy();
        return;
    }
    SetLocalScale({s, s, s});
}
