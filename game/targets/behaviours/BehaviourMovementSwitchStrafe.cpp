// BehaviourMovementSwitchStrafe: steady strafe, reversed by the edges or, away from them, a timer.
#include "game/targets/behaviours/BehaviourMovementSwitchStrafe.h"

#include "game/targets/behaviours/MovementRules.h"

using engine::Vector3;

void BehaviourMovementSwitchStrafe::OnInitialize() {
    if (!settings) return;
    turnTimer = MovementRules::Draw(settings->turnTimeRange);
    speed = MovementRules::Draw(settings->speedRange);
    moveRight = false;
}

void BehaviourMovementSwitchStrafe::OnUpdate(float deltaTime) {
    if (!settings) return;
    turnTimer -= deltaTime;
    Vector3 p = Position();
    engine::Vector2 area = settings->moveArea;
    int direction = moveRight ? 1 : -1;
    float x = MovementRules::ApplyEdge(p.x, area, direction);
    bool atEdge = p.x >= area.y || p.x <= area.x;
    moveRight = direction > 0;
    // Within one unit of an edge the timer never reverses: only the edge does.
    if (!atEdge && x > area.x + 1 && x < area.y - 1 && turnTimer < 0) {
        turnTimer = MovementRules::Draw(settings->turnTimeRange);
        moveRight = !moveRight;
    }
    p.x = x + (moveRight ? speed : -speed) * deltaTime;
    SetPosition(p);
}
