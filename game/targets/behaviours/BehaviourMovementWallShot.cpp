// BehaviourMovementWallShot: a waiting time, then a slide along -x to the threshold.
#include "game/targets/behaviours/BehaviourMovementWallShot.h"

#include "game/targets/behaviours/MovementRules.h"

// Holds a target still for a drawn time, then slides it along -x at a drawn speed and destroys it
// past the threshold.
void BehaviourMovementWallShot::OnInitialize() {
    if (!settings) return;
    moveTimer = MovementRules::Draw(settings->startTimeRange);
    speed = MovementRules::Draw(settings->speedRange);
}

void BehaviourMovementWallShot::OnUpdate(float deltaTime) {
    if (!settings) return;
    // The update that uses up the wait still returns, so movement starts one update later.
    if (moveTimer > 0) {
        moveTimer -= deltaTime;
        return;
    }
    engine::Vector3 p = Position();
    p.x -= speed * deltaTime;
    SetPosition(p);
    if (p.x < settings->xThreshold) Destroy();
}
