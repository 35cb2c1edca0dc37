// LayoutButton: selection, dragging, and its look from the editor's working copy.
#include "game/play/LayoutButton.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/ButtonLayoutUI.h"
#include "game/startup/Properties.h"

// Feeds pointer events into the layout editor and pulls the button's look back out of it. A click
// or the start of a drag makes this type the editor's selection, and dragging then shifts the
// anchored position, which stays on the transform until SaveButtonPosition copies it to
// Properties. Size, opacity and ring are not stored here: LateUpdate reads them again from
// ButtonLayoutUI, so edits made there show without a notification.
void LayoutButton::Start() {
    if (!image) image = GetComponent<engine::ui::Image>();
    if (!ring) {
        engine::Transform* t = GetTransform();
        if (t->ChildCount() > 0)
            ring = t->GetChild(0)->GetGameObject()->GetComponent<engine::ui::Image>();
    }
}

engine::ui::RectTransform* LayoutButton::Rect() const {
    return GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
}

void LayoutButton::OnTap() {
    if (ButtonLayoutUI* ui = ButtonLayoutUI::instance.Get()) ui->ChangeSelectedButton(type);
}

void LayoutButton::SaveButtonPosition() {
    Properties* p = Properties::instance.get();
    const int i = int(type);
    // The type doubles as the array index, so a value outside 0 to ButtonTypeLength - 1 is dropped
    // instead of written past the entries.
    if (p && i >= 0 && i < ButtonTypeLength) p->buttonPosition[i] = Position();
}

void LayoutButton::ResetPosition() {
    SetButtonPosition(ButtonLayoutUI::GetDefaultPosition(type));
}

void LayoutButton::SetButtonPosition(engine::Vector2 anchoredPosition) {
    if (engine::ui::RectTransform* r = Rect()) r->SetAnchoredPosition(anchoredPosition);
}

engine::Vector2 LayoutButton::Position() const {
    engine::ui::RectTransform* r = Rect();
    return r ? r->AnchoredPosition() : engine::Vector2{};
}

// The end of a drag can also arrive as a click; OnBeginDrag has already selected the button then,
// so it is ignored.
void LayoutButton::OnPointerClick(engine::ui::PointerEventData& eventData) {
    if (!eventData.dragging) OnTap();
}

void LayoutButton::OnBeginDrag(engine::ui::PointerEventData&) {
    OnTap();
}

void LayoutButton::OnDrag(engine::ui::PointerEventData& eventData) {
    engine::ui::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (scale <= 0) return;
    // Pointer movement is in screen pixels but the anchored position is in canvas units: at a
    // scale factor of 1.5, a 30 pixel drag moves the button 20 units.
    SetButtonPosition(Position() + eventData.delta * (1.0f / scale));
}

void LayoutButton::LateUpdate() {
    ButtonLayoutUI* ui = ButtonLayoutUI::instance.Get();
    if (!ui) return;
    const bool visible = ui->GetVisible(type);
    if (engine::ui::Image* img = image.Get())
        img->SetColor(engine::Color(1, 1, 1, visible ? 0.5f : 0.1f));
    const float size = ui->GetSize(type);
    if (engine::ui::RectTransform* r = Rect()) r->SetSizeDelta({size, size});
    if (engine::ui::Image* rg = ring.Get()) rg->GetGameObject()->SetActive(ui->IsSelected(*this));
}
