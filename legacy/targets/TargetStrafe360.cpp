// TargetStrafe360: an arc strafe around the world origin.
#include "legacy/targets/TargetStrafe360.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/targets/behaviours/MovementRules.h"

using engine::Mathf;

// Strafes along an arc and drifts in height, each axis with its own direction, turn timer and
// velocity. Update accelerates both, turns the arc velocity into distance along the circle and
// rebuilds the position from that. Init takes the radius from the spawn's z, so the target must be
// placed before it runs.
void TargetStrafe360::Init() {
    maxHp = hp;
    velocity = {0, 0};
    xPos = 0;
    xAxis = MovementRules::CoinToss() ? -1.0f : 1.0f;
    yAxis = MovementRules::CoinToss() ? -1.0f : 1.0f;
    turnTimer = MovementRules::Draw(turnTimeRange);
    yTurnTimer = MovementRules::Draw(yTurnTimeRange);
    ySpeedCurrent = engine::Random::Value() * ySpeed;
    radius = GetTransform()->Position().z;
}

void TargetStrafe360::Update() {
    float dt = engine::Time::DeltaTime();
    turnTimer -= dt;
    yTurnTimer -= dt;
    velocity.x = Mathf::Clamp(velocity.x + xAxis * accel * dt, -speed, speed);
    // The vertical limit is redrawn at each vertical turn, from 0 up to ySpeed. A lower draw cuts
    // the current velocity on the next frame.
    velocity.y = Mathf::Clamp(velocity.y + yAxis * accel * dt, -ySpeedCurrent, ySpeedCurrent);
    if (turnTimer < 0) {
        xAxis = -xAxis;
        turnTimer = MovementRules::Draw(turnTimeRange);
    }
    if (yTurnTimer < 0) {
        yAxis = -yAxis;
        yTurnTimer = MovementRules::Draw(yTurnTimeRange);
        ySpeedCurrent = engine::Random::Value() * ySpeed;
    }
    xPos += velocity.x * dt;
    engine::Transform* t = GetTransform();
    // The clamp leaves velocity.y alone, so the target stays at the band's limit until yAxis flips
    // and the velocity changes sign.
    float y = Mathf::Clamp(t->Position().y + velocity.y * dt, heightRange.x, heightRange.y);
    t->SetPosition(MovementRules::ArcPoint({0, 0, 0}, radius, xPos, y));
}

void TargetStrafe360::Hit(float) {
    if (!IsLive()) return;
    AddTrackingHit(200);
    // An invincible target loses 0 HP here but has already scored the hit.
    EndTrackingHit(hp, invincible ? 0 : 4);
}
