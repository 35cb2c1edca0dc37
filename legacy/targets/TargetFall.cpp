// TargetFall: a falling target.
#include "legacy/targets/TargetFall.h"

#include "engine/core/Time.h"

void TargetFall::Init() {
    speed = 0;
    scoreTimer = 0;
}

void TargetFall::Update() {
    float dt = engine::Time::DeltaTime();
    scoreTimer += dt;
    speed += 9.81f * dt;
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    p.y -= speed * dt;
    t->SetPosition(p);
    // Its lower edge has reached one metre above the floor.
    if (p.y <= 0.5f * t->LocalScale().y + 1) Expire();
}

void TargetFall::Hit(float) {
    Kill(TimedScore(scoreTimer, 2000, 2, 500));
}
