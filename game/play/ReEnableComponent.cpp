// ReEnableComponent: re-enables its components.
#include "game/play/ReEnableComponent.h"

// Enables every listed component still alive, undoing any disabling since the last step.
void ReEnableComponent::FixedUpdate() {
    for (const auto& s : scripts)
        if (engine::Component* c = s.Get()) c->SetEnabled(true);
}
