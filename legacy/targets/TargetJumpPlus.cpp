// TargetJumpPlus: a bouncing tracking target.
#include "legacy/targets/TargetJumpPlus.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/play/AudioManager.h"
#include "game/targets/behaviours/MovementRules.h"

// Bounces a target in legs of 180 degrees, drawing direction, speed and height anew for each one.
// A hit adds score and a sound but takes no health.
void TargetJumpPlus::DrawLeg() {
    // Rounding gives 0 or 1, which becomes -1 or 1 and never 0.
    direction = 2 * int(engine::Mathf::Round(engine::Random::Value())) - 1;
    speed = MovementRules::Draw(speedRange);
    jumpHeight = MovementRules::Draw(jumpHeightRange);
}

void TargetJumpPlus::Init() {
    angle = 0;
    baseHeight = GetTransform()->Position().y;
    DrawLeg();
}

void TargetJumpPlus::Update() {
    float dt = engine::Time::DeltaTime();
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    float x = MovementRules::ApplyEdge(p.x, range, direction);
    // The new leg is drawn at the low point, where the sine is near 0, so a change of jumpHeight
    // hardly shows in y. Subtracting 180 keeps the overshoot: 183 goes on as 3.
    if (angle >= 180) {
        angle -= 180;
        DrawLeg();
    }
    angle += MovementRules::BounceAngleStep(1.0f, jumpHeight, dt);
    t->SetPosition({x + float(direction) * speed * dt,
                    baseHeight + jumpHeight * std::fabs(MovementRules::SinDeg(angle)), p.z});
}

void TargetJumpPlus::Hit(float) {
    AddTrackingHit(200);
    materialCount = 4;
    AudioManager::PlayFullAutoTargetSound();
}
