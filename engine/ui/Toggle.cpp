// Toggle: on/off value, group membership and the check graphic.
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// Keeps an on/off value in step with its group, check graphic and listeners. Clicks and submits
// are dropped unless the toggle is active and interactable; code setters skip that test. The group
// is consulted only while the toggle is active and enabled, so it registers on enable and leaves
// on disable or destruction.
Toggle::~Toggle() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn == value) return;
    // Stored before the group is told: the toggles it turns off ask AnyTogglesOn, and would switch
    // back on if this one still read off.
    isOn = value;
    ToggleGroup* g = group.Get();
    if (g && IsActiveAndEnabled()) {
        // In a group that must keep one on, the last one on stays on.
        if (isOn || (!g->AnyTogglesOn() && !g->AllowSwitchOff())) {
            isOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect();
    // Passes isOn, not value, as the group may have overruled it.
    if (sendCallback) onValueChanged.Invoke(isOn);
}

void Toggle::SetCheckGraphic(Graphic* g) {
    graphic = g;
    PlayEffect();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(this);
    group = g;
    if (g && IsActiveAndEnabled()) g->RegisterToggle(this);
    if (g && isOn && IsActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn ? 1.0f : 0.0f, 0.1f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(this);
        // A toggle set on while inactive bypassed the group, so the others are turned off here.
        if (isOn) g->NotifyToggleOn(this);
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::InternalToggle() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

}  // namespace engine::ui
