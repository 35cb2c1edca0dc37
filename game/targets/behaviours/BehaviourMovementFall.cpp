// BehaviourMovementFall: capped free fall and expiry below the reset height.
#include "game/targets/behaviours/BehaviourMovementFall.h"

#include <cmath>

#include "engine/math/Mathf.h"

void BehaviourMovementFall::OnInitialize() {
    velocity = 0;
}

void BehaviourMovementFall::OnUpdate(float deltaTime) {
    if (!settings) return;
    float limit = std::fabs(settings->speedLimit);
    velocity = engine::Mathf::Clamp(velocity + settings->gravityModifier * -9.81f * deltaTime,
                                    -limit, limit);
    engine::Vector3 p = Position();
    p.y += velocity * deltaTime;
    SetPosition(p);
    // The target ends once its lower half passes the reset height.
    if (p.y < settings->resetHeight + 0.5f * LocalScale().y) Destroy();
}
