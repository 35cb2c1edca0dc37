// BehaviourMovementStrafe360: accelerating arc strafe with a vertical drift held in a height band.
#include "game/targets/behaviours/BehaviourMovementStrafe360.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/targets/behaviours/MovementRules.h"

using engine::Mathf;
using engine::Vector3;

// Strafes a target along a circle while it drifts up and down, with a separate reversal timer for
// each axis. The start draws directions, timers and a vertical speed limit and measures the radius
// that each update reuses. Updates accelerate, clamp, then integrate arc length and height.
void BehaviourMovementStrafe360::OnInitialize() {
    if (!settings) return;
    xAxis = MovementRules::CoinToss() ? -1.0f : 1.0f;
    yAxis = MovementRules::CoinToss() ? -1.0f : 1.0f;
    turnTimer = MovementRules::Draw(settings->turnTimeRange);
    yTurnTimer = MovementRules::Draw(settings->yTurnTimeRange);
    ySpeedCurrent = engine::Random::Value() * settings->ySpeed;
    Vector3 p = Position();
    float dx = p.x - settings->center.x;
    float dz = p.z - settings->center.z;
    radius = std::sqrt(dx * dx + dz * dz);
    // xPos stays 0: the first step places the target straight along +z from the centre.
}

void BehaviourMovementStrafe360::OnUpdate(float deltaTime) {
    if (!settings) return;
    turnTimer -= deltaTime;
    yTurnTimer -= deltaTime;

    // A reversal flips the push, not the speed: at acceleration 10 and speed 5, a full turnaround
    // takes 0.5 s to stop and another 0.5 s to reach top speed.
    velocity.x += xAxis * settings->acceleration * deltaTime;
    velocity.y += yAxis * settings->acceleration * deltaTime;
    velocity.x = Mathf::Clamp(velocity.x, -settings->speed, settings->speed);
    velocity.y = Mathf::Clamp(velocity.y, -ySpeedCurrent, ySpeedCurrent);

    if (turnTimer < 0) {
        xAxis = -xAxis;
        turnTimer = MovementRules::Draw(settings->turnTimeRange);
    }
    if (yTurnTimer < 0) {
        yAxis = -yAxis;
        yTurnTimer = MovementRules::Draw(settings->yTurnTimeRange);
        // The new limit first applies in the next update's clamp, which cuts a faster drift down
        // at once.
        ySpeedCurrent = engine::Random::Value() * settings->ySpeed;
    }

    xPos += velocity.x * deltaTime;
    float y = Mathf::Clamp(Position().y + velocity.y * deltaTime, settings->heightRange.x,
                           settings->heightRange.y);
    SetPosition(MovementRules::ArcPoint(settings->center, radius, xPos, y));
}
