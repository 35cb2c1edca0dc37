// TargetGrow: a target that grows and shrinks.
#include "legacy/targets/TargetGrow.h"

#include <cmath>

#include "engine/core/Time.h"

void TargetGrow::Init() {
    growTime = maxSize = 0;
    timer = 0;
    scoreTimer = 0;
    GetTransform()->SetLocalScale({0, 0, 0});
}

void TargetGrow::SetData(float newGrowTime, float newMaxSize) {
    growTime = newGrowTime;
    maxSize = newMaxSize;
    timer = -growTime;
}

void TargetGrow::Update() {
    float dt = engine::Time::DeltaTime();
    scoreTimer += dt;
    timer += dt;
    // Without a grow time there is no size to show (and no division to make).
    float size = growTime > 0 ? maxSize - maxSize * std::fabs(timer) / growTime : -1.0f;
    if (size < 0) {
        Expire();
        return;
    }
    GetTransform()->SetLocalScale({size, size, size});
}

void TargetGrow::Hit(float) {
    Kill(TimedScore(scoreTimer, 2000, 4, 200));
}
