// BehaviourLifetimeConstant: countdown to the target's expiry.
#include "game/targets/behaviours/BehaviourLifetimeConstant.h"

// Counts a timer down from the configured lifetime and ends the target at zero; without settings
// it does nothing.
void BehaviourLifetimeConstant::OnInitialize() {
    if (settings) timer = settings->lifetime;
}

void BehaviourLifetimeConstant::OnUpdate(float deltaTime) {
    if (!settings) return;
    timer -= deltaTime;
    if (timer <= 0) Destroy();
}
