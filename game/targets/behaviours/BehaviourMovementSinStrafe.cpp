// BehaviourMovementSinStrafe: sine swing of the inner object along local x.
#include "game/targets/behaviours/BehaviourMovementSinStrafe.h"

#include "game/targets/behaviours/MovementRules.h"

void BehaviourMovementSinStrafe::OnInitialize() {
    if (!settings) return;
    angle = MovementRules::StartAngle();
}

void BehaviourMovementSinStrafe::OnUpdate(float deltaTime) {
    if (!settings) return;
    // A loop time of zero or less has no swing rate; the swing holds instead of going
    // non-finite.
    if (settings->timeLoop > 0) angle += 360.0f / settings->timeLoop * deltaTime;
    SetLocalPosition({settings->moveRangeHalf * MovementRules::SinDeg(angle), 0, 0});
}
