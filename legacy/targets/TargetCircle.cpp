// TargetCircle: a target circling the world origin.
#include "legacy/targets/TargetCircle.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/targets/behaviours/MovementRules.h"

// Keeps the target on a circle in the xz plane by rebuilding x and z from an angle each frame,
// leaving the height as it was. Init zeroes radius and speed, so SetMovement has to come after it;
// until then Update puts the target at x = z = 0.
void TargetCircle::Init() {
    angle = radius = speed = 0;
    scoreTimer = 0;
    timer = MovementRules::Draw(turnRange);
    clockwise = engine::Random::Value() > 0.5f;
}

void TargetCircle::SetMovement(float newSpeed, float newRadius) {
    speed = newSpeed;
    radius = newRadius;
}

void TargetCircle::Update() {
    float dt = engine::Time::DeltaTime();
    scoreTimer += dt;
    timer -= dt;
    if (timer < 0) {
        clockwise = !clockwise;
        timer = MovementRules::Draw(turnRange);
    }
    // A reversal only changes the sign of the step, so the target turns back from where it is
    // without a jump.
    angle += (clockwise ? -speed : speed) * dt;
    engine::Transform* t = GetTransform();
    t->SetPosition({radius * MovementRules::SinDeg(angle), t->Position().y,
                    radius * MovementRules::CosDeg(angle)});
}

void TargetCircle::Hit(float) {
    hp -= 1;
    if (hp <= 0) Kill(TimedScore(scoreTimer, 1000, 5, 100));
}
