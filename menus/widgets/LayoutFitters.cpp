// Layout fitters and the safe-area margins.
#include "menus/widgets/LayoutFitters.h"

#include <algorithm>

namespace {
engine::ui::RectTransform* Own(const engine::Component* c) {
    return c->GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
}
}  // namespace

void BoundTitleButtonBackground::Update() {
    engine::ui::RectTransform* own = Own(this);
    if (!own || !parentRect) return;
    engine::Vector2 size = parentRect->GetRect().size();
    // Taking the larger side makes the square cover the parent: 300 by 80 gives 300 by 300.
    float m = std::max(size.x, size.y);
    own->SetSizeDelta({m, m});
}

void BoundTitleDescription::Update() {
    engine::ui::RectTransform* own = Own(this);
    if (!own || !list || !panel) return;
    // A list 600 wide in a panel 1600 wide gives a left offset of -1000.
    own->SetOffsetMin({list->GetRect().width - panel->GetRect().width, 0.0f});
}

void BoundTitleLogo::Update() {
    engine::ui::RectTransform* own = Own(this);
    if (!own || !list || !panel) return;
    // The mirror case on the right edge: the same widths give +1000.
    own->SetOffsetMax({panel->GetRect().width - list->GetRect().width, 0.0f});
}

void KeepSquareVertical::Update() {
    engine::ui::RectTransform* own = Own(this);
    if (!own) return;
    own->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, own->GetRect().width);
}

// Undoes the anchor fitting: a panel 1800 wide with anchors from 0.05 to 0.95 spans 0.9 of the
// canvas, so the canvas is 1800 / 0.9 = 2000 wide. This relies on the panel filling its anchors
// exactly, with no offsets.
engine::Vector2 SafeAreaCanvasExtension::GetFullCanvasSize(const engine::ui::RectTransform* panel) {
    if (!panel) return {};
    engine::Vector2 size = panel->GetRect().size();
    engine::Vector2 span = panel->AnchorMax() - panel->AnchorMin();
    return {span.x > 0.0f ? size.x / span.x : 0.0f, span.y > 0.0f ? size.y / span.y : 0.0f};
}

engine::Vector2 SafeAreaCanvasExtension::GetSafeAreaSizeMin(
    const engine::ui::RectTransform* panel) {
    if (!panel) return {};
    engine::Vector2 full = GetFullCanvasSize(panel);
    // With a canvas 2000 wide and a left anchor of 0.05, the left margin is 100.
    return {full.x * panel->AnchorMin().x, full.y * panel->AnchorMin().y};
}

engine::Vector2 SafeAreaCanvasExtension::GetSafeAreaSizeMax(
    const engine::ui::RectTransform* panel) {
    if (!panel) return {};
    engine::Vector2 full = GetFullCanvasSize(panel);
    // The upper anchor is measured from the far edge, so 0.95 on a width of 2000 also leaves 100.
    return {full.x * (1.0f - panel->AnchorMax().x), full.y * (1.0f - panel->AnchorMax().y)};
}
