// BehaviourMovementJumpPlus: bounces whose direction, speed and height are re-rolled per landing.
#include "game/targets/behaviours/BehaviourMovementJumpPlus.h"

#include <cmath>

#include "game/targets/behaviours/MovementRules.h"

using engine::Vector3;

void BehaviourMovementJumpPlus::ChooseBounce() {
    if (!settings) return;
    hDirection = MovementRules::CoinToss() ? 1 : -1;
    currentSpeed = MovementRules::Draw(settings->speedRange);
    currentJumpHeight = MovementRules::Draw(settings->jumpHeightRange);
}

void BehaviourMovementJumpPlus::OnInitialize() {
    if (!settings) return;
    Vector3 p = Position();
    baseHeight = p.y;
    angle = MovementRules::StartAngle();
    ChooseBounce();
    p.y = baseHeight + currentJumpHeight * std::fabs(MovementRules::SinDeg(angle));
    SetPosition(p);
}

void BehaviourMovementJumpPlus::OnUpdate(float deltaTime) {
    if (!settings) return;
    Vector3 p = Position();
    float x = MovementRules::ApplyEdge(p.x, settings->areaRange, hDirection);
    // A landing re-rolls the bounce; a re-roll pointing back across an edge is turned by the
    // edge rule on the next step.
    if (angle >= 180) {
        angle -= 180;
        ChooseBounce();
    }
    angle +=
        MovementRules::BounceAngleStep(settings->gravityModifier, currentJumpHeight, deltaTime);
    p.x = x + currentSpeed * deltaTime * float(hDirection);
    p.y = baseHeight + currentJumpHeight * std::fabs(MovementRules::SinDeg(angle));
    SetPosition(p);
}
