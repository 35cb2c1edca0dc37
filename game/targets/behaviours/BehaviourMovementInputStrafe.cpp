// BehaviourMovementInputStrafe: the simulated player's step, bounded to the move area in x.
#include "game/targets/behaviours/BehaviourMovementInputStrafe.h"

#include <algorithm>

#include "game/targets/behaviours/SimulatedPlayerStep.h"

using engine::Vector3;

void BehaviourMovementInputStrafe::OnInitialize() {
    if (!settings) return;
    InitializeSimulatedPlayer(*this, Position().y);
}

void BehaviourMovementInputStrafe::OnUpdate(float deltaTime) {
    if (!settings) return;
    Vector3 p = Position();
    float crouchRate = CrouchRate();
    StepSimulatedPlayer(*this, crouchRate, p.y, deltaTime);
    SetCrouchRate(crouchRate);

    float x = p.x + velocity.x * deltaTime;
    if (x < settings->moveArea.x) {
        x = settings->moveArea.x;
        velocity.x = 0;
    } else if (x > settings->moveArea.y) {
        x = settings->moveArea.y;
        velocity.x = 0;
    }
    // yVelocity is kept on landing: the ground clamp holds the target until the next jump.
    float y = std::max(p.y + yVelocity * deltaTime, groundHeight);
    SetPosition({x, y, p.z});
}
