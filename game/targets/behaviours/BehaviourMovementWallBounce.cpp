// BehaviourMovementWallBounce: straight runs in the x-y plane, reflected at the rectangle's edges.
#include "game/targets/behaviours/BehaviourMovementWallBounce.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/targets/behaviours/MovementRules.h"

using engine::Vector3;

void BehaviourMovementWallBounce::SetDirection(float angle) {
    currentSpeed = {speed * MovementRules::CosDeg(angle), speed * MovementRules::SinDeg(angle)};
}

void BehaviourMovementWallBounce::OnInitialize() {
    if (!settings) return;
    speed = MovementRules::Draw(settings->speedRange);
    turnTime = MovementRules::Draw(settings->turnTimeRange);
    SetDirection(engine::Random::Value() * 360.0f);
}

void BehaviourMovementWallBounce::OnUpdate(float deltaTime) {
    if (!settings) return;
    turnTimer += deltaTime;
    if (turnTime <= turnTimer) {
        SetDirection(engine::Random::Value() * 360.0f);
        turnTimer = 0;
        turnTime = MovementRules::Draw(settings->turnTimeRange);
    }
    Vector3 p = Position();
    engine::Vector2 xr = settings->xRange;
    engine::Vector2 yr = settings->yRange;
    // At or past an edge the speed is reflected and the target put back on the edge line.
    if (p.x <= xr.x || p.x >= xr.y) {
        currentSpeed.x = -currentSpeed.x;
        p.x = engine::Mathf::Clamp(p.x, xr.x, xr.y);
    }
    if (p.y <= yr.x || p.y >= yr.y) {
        currentSpeed.y = -currentSpeed.y;
        p.y = engine::Mathf::Clamp(p.y, yr.x, yr.y);
    }
    SetPosition({p.x + currentSpeed.x * deltaTime, p.y + currentSpeed.y * deltaTime, p.z});
}
