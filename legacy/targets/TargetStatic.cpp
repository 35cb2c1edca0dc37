// TargetStatic: a still target scored by time to kill.
#include "legacy/targets/TargetStatic.h"

#include "engine/core/Time.h"

void TargetStatic::Update() {
    scoreTimer += engine::Time::DeltaTime();
}

void TargetStatic::Hit(float angle) {
    Kill(TimedScore(scoreTimer, 2000, 4, 250));
}
