// BehaviourMovementCircle: fixed-height circling with timed reversals.
#include "game/targets/behaviours/BehaviourMovementCircle.h"

#include <cmath>

#include "game/targets/behaviours/MovementRules.h"

using engine::Vector3;

// Converts the starting position to a radius and angle around the centre, then rebuilds x and z
// from the changing angle on each update, so radius and height stay fixed. OnInitialize must run
// first, because it sets the values OnUpdate works from.
void BehaviourMovementCircle::OnInitialize() {
    if (!settings) return;
    Vector3 p = Position();
    float dx = p.x - settings->center.x;
    float dz = p.z - settings->center.z;
    radius = std::sqrt(dx * dx + dz * dz);
    angle = std::atan2(dz, dx) * engine::Mathf::Rad2Deg;
    timer = 0;
    clockwise = MovementRules::CoinToss();
    speed = MovementRules::Draw(settings->speedRange);
    startHeight = p.y;
}

void BehaviourMovementCircle::OnUpdate(float deltaTime) {
    if (!settings) return;
    timer -= deltaTime;
    // The timer starts at 0, so the first step with a positive frame time already flips.
    if (timer < 0) {
        clockwise = !clockwise;
        timer = MovementRules::Draw(settings->turnTimeRange);
    }
    // With speed 90, a 0.5 second step from angle 0 gives -45 when clockwise, otherwise 45.
    angle += (clockwise ? -speed : speed) * deltaTime;
    SetPosition({settings->center.x + radius * MovementRules::CosDeg(angle), startHeight,
                 settings->center.z + radius * MovementRules::SinDeg(angle)});
}
