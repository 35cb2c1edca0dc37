// TargetHumanInputStrafeCircle: a simulated player on a circle around the world origin.
#include "legacy/targets/TargetHumanInputStrafeCircle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/targets/behaviours/MovementRules.h"

// Reuses the simulated player of the base class but adds its sideways velocity up as distance
// along an arc, so no edge stops it and moveRange plays no part here.
void TargetHumanInputStrafeCircle::Init() {
    TargetHumanInputStrafe::Init();
    xPos = 0;
}

void TargetHumanInputStrafeCircle::Update() {
    float dt = engine::Time::DeltaTime();
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    StepPlayer(p.y, dt);
    xPos += vx * dt;
    float y = std::max(p.y + yVelocity * dt, spawnPosition.y);
    // Only the spawn's z sets the radius; its x is ignored.
    t->SetPosition(MovementRules::ArcPoint({0, 0, 0}, spawnPosition.z, xPos, y));
    ApplyCrouch();
}
