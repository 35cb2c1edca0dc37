// TargetTrackStrafe: a strafing tracking target.
#include "legacy/targets/TargetTrackStrafe.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/targets/behaviours/MovementRules.h"
#include "legacy/targets/StrafeStep.h"

// Strafes through StrafeStep while scoreTimer lowers the worth of each hit. The timer starts at
// Init and hits do not reset it.
void TargetTrackStrafe::Init() {
    scoreTimer = 0;
    maxHp = hp;
    direction = MovementRules::CoinToss() ? 1 : -1;
    turnTimer = MovementRules::Draw(turnTimeRange);
}

void TargetTrackStrafe::Update() {
    float dt = engine::Time::DeltaTime();
    scoreTimer += dt;
    StrafeStep::Step(*GetTransform(), moveRange, speed, turnTimeRange, direction, turnTimer, dt,
                     true);
}

// The score falls in steps of 4, three a second: at 2.5 s, 7.5 is cut to 7 and the hit gives 200 -
// 28 = 172. A target that is no longer live gives nothing.
void TargetTrackStrafe::Hit(float) {
    if (!IsLive()) return;
    // 200 at once, down to 140 after 5 s.
    AddTrackingHit(200 - 4 * int(std::trunc(engine::Mathf::Clamp(scoreTimer, 0.0f, 5.0f) * 3)));
    EndTrackingHit(hp, invincible ? 0 : 4);
}
