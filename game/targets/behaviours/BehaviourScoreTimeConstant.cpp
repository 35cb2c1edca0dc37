// BehaviourScoreTimeConstant: per-hit score from a score per second, and the killing hit.
#include "game/targets/behaviours/BehaviourScoreTimeConstant.h"

#include "engine/math/Mathf.h"

namespace {
// Seconds of tracking one hit stands for.
constexpr float SecondsPerHit = 0.08f;
}  // namespace

void BehaviourScoreTimeConstant::OnInitialize() {
    if (settings)
        SetScoreOnHit(engine::Mathf::RoundToInt(float(settings->scorePerSecond) * SecondsPerHit));
}

void BehaviourScoreTimeConstant::OnDestroyed() {
    if (settings && settings->overrideScoreOnDestroy) SetScoreOnHit(settings->scoreOnDestroy);
}
