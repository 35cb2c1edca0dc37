// MissionPanelUI: starts hidden; alpha follows the interactable flag at 1 / FADE_TIME per second.
#include "menus/missions/MissionPanelUI.h"

#include <algorithm>

#include "engine/core/Time.h"

// Hides the panel the first time it is enabled with a canvas, and afterwards moves its alpha
// towards the state set by SetVisible. Clicks are accepted or refused at once, while the fade
// catches up.
void MissionPanelUI::OnEnable() {
    if (initialised || !canvas) return;
    initialised = true;
    canvas->SetAlpha(0.0f);
    canvas->SetInteractable(false);
    canvas->SetBlocksRaycasts(false);
}

void MissionPanelUI::SetVisible(bool visible) {
    if (!canvas) return;
    canvas->SetInteractable(visible);
    canvas->SetBlocksRaycasts(visible);
}

void MissionPanelUI::Update() {
    if (!canvas) return;
    float step = engine::Time::DeltaTime() / FADE_TIME;
    // A 0.02 s frame gives a step of 0.1, so a full fade takes ten such frames.
    float alpha = canvas->Alpha() + (canvas->Interactable() ? step : -step);
    canvas->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}
