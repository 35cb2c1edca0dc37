// MissMarker: shown by the setting, removed after a second.
#include "game/play/MissMarker.h"

#include "engine/core/Time.h"
#include "game/startup/Properties.h"

// Adds up frame time and destroys its own object once LifeSeconds is exceeded, until then matching
// the first child's active state to the player's setting.
void MissMarker::Start() {
    if (GetTransform()->ChildCount() > 0) marker = GetTransform()->GetChild(0)->GetGameObject();
}

void MissMarker::Update() {
    timer += engine::Time::DeltaTime();
    if (timer > LifeSeconds) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    // Read again each frame, so a changed setting affects marks already present.
    bool show = Properties::instance && Properties::instance->showMissMarkers;
    if (engine::GameObject* m = marker.Get(); m && m->ActiveSelf() != show) m->SetActive(show);
}
