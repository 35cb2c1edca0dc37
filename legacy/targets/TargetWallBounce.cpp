// TargetWallBounce: a bouncing tracking target.
#include "legacy/targets/TargetWallBounce.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/play/GameController.h"
#include "game/targets/behaviours/MovementRules.h"

// Moves a target at constant speed inside a box and scores the hits on it. Init records the
// starting HP and draws the first heading and turn time. Each Update first redraws the heading if
// the turn time has run out, then reflects it at the box's edges, and moves the target last. Hit
// judges by the HP that Init recorded.
void TargetWallBounce::NewDirection() {
    float angle = engine::Random::Value() * 360.0f;
    velocity = {speed * MovementRules::CosDeg(angle), speed * MovementRules::SinDeg(angle)};
}

void TargetWallBounce::Init() {
    maxHp = hp;
    turnTimer = 0;
    turnTime = MovementRules::Draw(turnTimeRange);
    NewDirection();
    if (engine::Component* bar = hpBar.Get()) bar->SetEnabled(hp >= 2);
}

void TargetWallBounce::Update() {
    float dt = engine::Time::DeltaTime();
    turnTimer += dt;
    if (turnTimer >= turnTime) {
        NewDirection();
        turnTimer = 0;
        turnTime = MovementRules::Draw(turnTimeRange);
    }
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    float half = moveRange / 2;
    if (p.x >= half || p.x <= -half) {
        velocity.x = -velocity.x;
        p.x = engine::Mathf::Clamp(p.x, -half, half);
    }
    if (p.y <= heightRange.x || p.y >= heightRange.y) {
        velocity.y = -velocity.y;
        p.y = engine::Mathf::Clamp(p.y, heightRange.x, heightRange.y);
    }
    t->SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
}

void TargetWallBounce::Hit(float) {
    if (!IsLive()) return;
    GameController* gc = GameController::instance.Get();
    if (gc) gc->HitCount += 1;
    if (maxHp > 1 && gc) gc->Score += 200;
    // A target that starts with 20 HP loses 4 a hit, and the hit that finds hp at 4 scores 200 +
    // 1000 = 1200. One that starts with 1 HP loses 1 and scores the 1000 alone.
    int lost = maxHp > 1 ? 4 : 1;
    if (hp - lost <= 0 && gc) gc->Score += 1000;  // the killing hit
    EndTrackingHit(hp, lost);
}
