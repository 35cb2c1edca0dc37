// TargetJump: a bouncing, sideways-travelling target.
#include "legacy/targets/TargetJump.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/targets/behaviours/MovementRules.h"

// Adds a bounce to sideways travel, with the spawn height as its lowest point. The starting angle
// and direction are drawn, so targets spawned together need not move in step.
void TargetJump::Init() {
    scoreTimer = 0;
    baseHeight = GetTransform()->Position().y;
    angle = MovementRules::StartAngle();
    direction = MovementRules::CoinToss() ? 1 : -1;
}

void TargetJump::Update() {
    float dt = engine::Time::DeltaTime();
    scoreTimer += dt;
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    // The edge rule comes before the move, which uses the direction it leaves behind.
    float x = MovementRules::ApplyEdge(p.x, range, direction);
    angle += MovementRules::BounceAngleStep(1.0f, jumpHeight, dt);
    // The absolute sine makes one bounce of every 180 degrees.
    t->SetPosition({x + float(direction) * speed * dt,
                    baseHeight + jumpHeight * std::fabs(MovementRules::SinDeg(angle)), p.z});
}

void TargetJump::Hit(float) {
    Kill(TimedScore(scoreTimer, 2000, 10, 100));
}
