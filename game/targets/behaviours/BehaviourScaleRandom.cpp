// BehaviourScaleRandom: one uniform draw of the target's scale.
#include "game/targets/behaviours/BehaviourScaleRandom.h"

#include "engine/core/Random.h"

void BehaviourScaleRandom::OnInitialize() {
    if (!settings) return;
    float u = engine::Random::Range(settings->scaleRange.x, settings->scaleRange.y);
    SetLocalScale({u, u, u});
}
