// TargetStrafe: a strafing target killed by a count of hits.
#include "legacy/targets/TargetStrafe.h"

#include "engine/core/Time.h"
#include "game/targets/behaviours/MovementRules.h"
#include "legacy/targets/StrafeStep.h"

void TargetStrafe::Init() {
    scoreTimer = 0;
    engine::Transform* t = GetTransform();
    startPosition = t->Position();
    float a = MovementRules::StartAngle();
    t->SetPosition(
        {startPosition.x + moveRange * MovementRules::SinDeg(a), startPosition.y, startPosition.z});
    direction = MovementRules::CoinToss() ? 1 : -1;
    turnTimer = MovementRules::Draw(turnTimeRange);
}

void TargetStrafe::Update() {
    float dt = engine::Time::DeltaTime();
    scoreTimer += dt;
    StrafeStep::Step(*GetTransform(), moveRange, speed, turnTimeRange, direction, turnTimer, dt,
                     false);
}

void TargetStrafe::Hit(float) {
    // Only the step from 1 to 0 kills: a target that starts without HP never dies.
    hp -= 1;
    if (hp == 0) Kill(TimedScore(scoreTimer, 2000, 10, 100));
}
