// BehaviourMovementJump: sideways travel between bounds with a steady half-sine bounce.
#include "game/targets/behaviours/BehaviourMovementJump.h"

#include <cmath>

#include "game/targets/behaviours/MovementRules.h"

using engine::Vector3;

// Carries a target sideways between two bounds while its height follows the absolute value of a
// sine. The start draws speed, height, phase and direction, and each update advances x and the
// phase from them.
void BehaviourMovementJump::OnInitialize() {
    if (!settings) return;
    Vector3 p = Position();
    // Must be saved before p.y gets the bounce offset, or the whole bounce would sit too high.
    baseHeight = p.y;
    angle = MovementRules::StartAngle();
    speed = MovementRules::Draw(settings->speedRange);
    jumpHeight = MovementRules::Draw(settings->jumpHeightRange);
    moveRight = MovementRules::CoinToss();
    p.y = baseHeight + jumpHeight * std::fabs(MovementRules::SinDeg(angle));
    SetPosition(p);
}

void BehaviourMovementJump::OnUpdate(float deltaTime) {
    if (!settings) return;
    Vector3 p = Position();
    int direction = moveRight ? 1 : -1;
    float x = MovementRules::ApplyEdge(p.x, settings->areaRange, direction);
    moveRight = direction > 0;
    p.x = x + float(direction) * speed * deltaTime;
    angle += MovementRules::BounceAngleStep(settings->gravityModifier, jumpHeight, deltaTime);
    // With base 1 and height 2, angles 90 and 270 both give y = 3, and 180 gives 1.
    p.y = baseHeight + jumpHeight * std::fabs(MovementRules::SinDeg(angle));
    SetPosition(p);
}
