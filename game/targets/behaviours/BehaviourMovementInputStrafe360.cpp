// BehaviourMovementInputStrafe360: the simulated player's step along a circle around a centre.
#include "game/targets/behaviours/BehaviourMovementInputStrafe360.h"

#include <algorithm>
#include <cmath>

#include "game/targets/behaviours/SimulatedPlayerStep.h"

using engine::Vector3;

void BehaviourMovementInputStrafe360::OnInitialize() {
    if (!settings) return;
    Vector3 p = Position();
    InitializeSimulatedPlayer(*this, p.y);
    float dx = p.x - settings->center.x;
    float dz = p.z - settings->center.z;
    radius = std::sqrt(dx * dx + dz * dz);
    // The arc length of the spawn point, so the first step does not jump.
    xPos =
        radius * 2.0f * engine::Mathf::PI * (std::atan2(dx, dz) * engine::Mathf::Rad2Deg / 360.0f);
}

void BehaviourMovementInputStrafe360::OnUpdate(float deltaTime) {
    if (!settings) return;
    float y = Position().y;
    float crouchRate = CrouchRate();
    StepSimulatedPlayer(*this, crouchRate, y, deltaTime);
    SetCrouchRate(crouchRate);

    xPos += velocity.x * deltaTime;
    float newY = std::max(y + yVelocity * deltaTime, groundHeight);
    SetPosition(MovementRules::ArcPoint(settings->center, radius, xPos, newY));
}
