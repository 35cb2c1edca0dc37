// Selectable: visual states from pointer and selection, tinting the target graphic.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Turns pointer, selection and interactability changes into one visual state and fades the target
// graphic to that state's colour. Event handlers only set a flag and call RefreshState, which
// derives the state afresh and starts a transition when it differs from the last one applied.
// Update makes the same call, so changes in the canvas groups above, which raise no event here,
// are picked up too. Clearing lastStateValid forces the next refresh to apply its colour.
void Selectable::SetInteractable(bool v) {
    if (interactable == v) return;
    interactable = v;
    if (!v) {
        // A disabled widget must not stay the current selection.
        if (auto* es = EventSystem::Current();
            es && es->CurrentSelectedGameObject() == GetGameObject())
            es->SetSelectedGameObject(nullptr);
    }
    RefreshState();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    const unsigned long version = CanvasGroup::StateVersion();
    // The group check is repeated only when the shared version has moved on, which keeps the call
    // in each Update cheap.
    if (groupsVersion != version) {
        groupsAllow = CanvasGroup::AllowsInteraction(GetGameObject());
        groupsVersion = version;
    }
    return groupsAllow;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic = g;
    lastStateValid = false;
    RefreshState();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors = c;
    lastStateValid = false;
    RefreshState();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the priority: a selected widget under the pointer shows Selected,
    // and while held it shows Pressed.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    // Skipped while the event system is in the middle of another selection change.
    if (auto* es = EventSystem::Current(); es && !es->AlreadySelecting())
        es->SetSelectedGameObject(GetGameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    lastStateValid = false;
    RefreshState();
}

void Selectable::OnDisable() {
    pointerInside = pointerDown = hasSelection = false;
    lastStateValid = false;
    // Applied directly, since CurrentSelectionState could still answer Disabled. The invalid last
    // state makes OnEnable tint again.
    DoStateTransition(SelectionState::Normal);
}

void Selectable::Update() {
    RefreshState();
}

void Selectable::RefreshState() {
    SelectionState s = CurrentSelectionState();
    if (lastStateValid && s == lastState) return;
    lastState = s;
    lastStateValid = true;
    DoStateTransition(s);
}

void Selectable::DoStateTransition(SelectionState state) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        default:
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, colors.fadeDuration, true, true);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when not interactable; CurrentSelectionState tests Disabled first, so the
    // press shows only once interaction is allowed.
    pointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown = false;
    RefreshState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection = true;
    RefreshState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection = false;
    RefreshState();
}

}  // namespace engine::ui
