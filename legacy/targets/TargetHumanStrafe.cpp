// TargetHumanStrafe: a swaying two-part human target.
#include "legacy/targets/TargetHumanStrafe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/targets/behaviours/MovementRules.h"

// Sways the target around its spawn x on a sine. Init already places it at the point of its
// starting angle, so the first Update carries on from there. At 60 degrees per second a full sway
// takes 6 s.
void TargetHumanStrafe::Init() {
    TargetHumanStatic::Init();
    engine::Transform* t = GetTransform();
    startPosition = t->Position();
    angle = MovementRules::StartAngle();
    t->SetPosition({startPosition.x + moveRange * MovementRules::SinDeg(angle), startPosition.y,
                    startPosition.z});
}

void TargetHumanStrafe::Update() {
    angle += speed * engine::Time::DeltaTime();
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    t->SetPosition({startPosition.x + moveRange * MovementRules::SinDeg(angle), p.y, p.z});
}
