// GameButton: layout from the save record each frame, and the finger bookkeeping.
#include "game/play/GameButton.h"

#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/DesktopPlayInput.h"
#include "game/startup/Properties.h"

std::array<bool, GameButton::MaxFingerId + 1> GameButton::fingerIdPressed{};

bool GameButton::IsFingerPressed(int pointerId) {
    return pointerId >= 0 && pointerId <= MaxFingerId && fingerIdPressed[pointerId];
}

void GameButton::ResetForTests() {
    fingerIdPressed.fill(false);
}

GameButton* GameButton::Find(ButtonType type) {
    for (GameButton* b : engine::GameObject::FindObjectsOfType<GameButton>())
        if (b->type == type) return b;
    return nullptr;
}

void GameButton::Start() {
    rect = GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
    image = GetComponent<engine::ui::Image>();
}

void GameButton::Update() {
    const Properties* p = Properties::instance.get();
    if (!p) return;
    const int i = int(type);
    if (i < 0 || i >= ButtonTypeLength) return;
    // On the desktop the mouse drives these buttons: drawn (and hit) only while touch is used.
    if (engine::ui::Image* img = image.Get())
        img->SetEnabled(p->buttonVisible[i] && DesktopPlayInput::TouchControlsShown());
    if (engine::ui::RectTransform* r = rect.Get()) {
        r->SetAnchoredPosition(p->buttonPosition[i]);
        r->SetSizeDelta({p->buttonSize[i], p->buttonSize[i]});
    }
}

void GameButton::PointerDown(int pointerId) {
    onClick.Invoke();
    onClickInt.Invoke(pointerId);
    if (pointerId >= 0 && pointerId <= MaxFingerId) fingerIdPressed[pointerId] = true;
}

void GameButton::PointerUp(int pointerId) {
    onRelease.Invoke();
    onReleaseInt.Invoke(pointerId);
    if (pointerId >= 0 && pointerId <= MaxFingerId) fingerIdPressed[pointerId] = false;
}

void GameButton::OnPointerDown(engine::ui::PointerEventData& eventData) {
    // While the desktop mapping drives the buttons, the captured mouse's clicks arrive here
    // at a stale cursor position: they are the mapping's, not a press on this button.
    if (eventData.pointerId < 0 && DesktopPlayInput::Driving()) return;
    PointerDown(eventData.pointerId);
}

void GameButton::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (eventData.pointerId < 0 && DesktopPlayInput::Driving()) return;
    PointerUp(eventData.pointerId);
}
