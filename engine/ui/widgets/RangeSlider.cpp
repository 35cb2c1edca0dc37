// RangeSlider: low and high handles, the fill between them, drag of the nearer handle.
#include "engine/ui/widgets/RangeSlider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Keeps an ordered pair of values within limits and lets the pointer drag either end. Setters and
// pointer input both go through Set, which clamps, orders, stores, redraws and then notifies. A
// press picks a handle and records it in dragging, and later drag events move that same handle.
// Positions are measured in the handles' parent rectangle, whose width stands for the whole span
// of the limits.
RectTransform* Part(Transform* parent, const std::string& name) {
    return GameObject::Create<RectTransform>(name, parent)->GetTransformAs<RectTransform>();
}

}  // namespace

// The slide area is inset by 10 on both sides, half a handle's width, so a handle at either limit
// stays inside the control. At the default width of 300 the handles travel 280, and the fill area
// is narrowed by the same 20 to match.
GameObject* RangeSlider::Create(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = go->GetTransformAs<RectTransform>();
    rt->SetSizeDelta(size);
    RectTransform* bg = Part(rt, "Background");
    bg->SetAnchors({0, 0.25f}, {1, 0.75f});
    bg->SetSizeDelta({0, 0});
    auto* bgImage = bg->GetGameObject()->AddComponent<Image>();
    bgImage->SetColor(Color(0.75f, 0.75f, 0.75f, 1));
    RectTransform* fillArea = Part(rt, "Fill Area");
    fillArea->SetAnchors({0, 0.25f}, {1, 0.75f});
    fillArea->SetSizeDelta({-20, 0});
    RectTransform* fill = Part(fillArea, "Fill");
    fill->SetSizeDelta({0, 0});
    fill->GetGameObject()->AddComponent<Image>()->SetColor(Color(0.35f, 0.6f, 0.95f, 1));
    RectTransform* area = Part(rt, "Handle Slide Area");
    area->Stretch();
    area->SetOffsetMin({10, 0});
    area->SetOffsetMax({-10, 0});
    RectTransform* lowH = Part(area, "Low Handle");
    lowH->SetSizeDelta({20, 0});
    lowH->GetGameObject()->AddComponent<Image>();
    RectTransform* highH = Part(area, "High Handle");
    highH->SetSizeDelta({20, 0});
    highH->GetGameObject()->AddComponent<Image>();
    auto* slider = go->AddComponent<RangeSlider>();
    slider->SetTargetGraphic(bgImage);
    slider->Wire(fill, lowH, highH);
    return go;
}

void RangeSlider::Wire(RectTransform* fill, RectTransform* lowHandle_, RectTransform* highHandle_) {
    fillRect = fill;
    lowHandle = lowHandle_;
    highHandle = highHandle_;
    UpdateVisuals();
}

void RangeSlider::SetLimits(float min, float max) {
    minLimit = std::fmin(min, max);
    maxLimit = std::fmax(min, max);
    Set(low, high, true);
    // Needed even when Set returns early. Going from 0..1 to 0..2 with the pair 0 and 1 changes no
    // value, yet the high handle must move from the end to the middle.
    UpdateVisuals();
}

// Turning this on rounds the current pair and notifies if that changes it; turning it off leaves
// the rounded values.
void RangeSlider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(low, high, true);
}

float RangeSlider::Clamp(float v) const {
    // NaN is replaced by the lower limit here, since it would otherwise defeat the comparisons in
    // Set.
    float out = std::isnan(v) ? minLimit : Mathf::Clamp(v, minLimit, maxLimit);
    return wholeNumbers ? Mathf::Round(out) : out;
}

void RangeSlider::SetValues(float lo, float hi) {
    Set(lo, hi, true);
}
void RangeSlider::SetValuesWithoutNotify(float lo, float hi) {
    Set(lo, hi, false);
}

void RangeSlider::Set(float lo, float hi, bool sendCallback) {
    float a = Clamp(lo), b = Clamp(hi);
    if (a > b) std::swap(a, b);
    // An unchanged pair ends here, so a drag that stays on the same values does not notify
    // repeatedly.
    if (a == low && b == high) return;
    low = a;
    high = b;
    UpdateVisuals();
    // Runs last, so listeners that read the slider see the new pair and the moved handles.
    if (sendCallback) onValueChanged.Invoke(low, high);
}

void RangeSlider::UpdateVisuals() {
    // With limits 0..10 and the pair 2 and 5, the anchors are 0.2 and 0.5. Equal limits put
    // everything at 0 instead of dividing by zero.
    float span = maxLimit - minLimit;
    float nl = span > 0 ? (low - minLimit) / span : 0.0f;
    float nh = span > 0 ? (high - minLimit) / span : 0.0f;
    if (RectTransform* f = fillRect.Get()) f->SetAnchors({nl, 0}, {nh, 1});
    if (RectTransform* h = lowHandle.Get()) h->SetAnchors({nl, 0}, {nl, 1});
    if (RectTransform* h = highHandle.Get()) h->SetAnchors({nh, 0}, {nh, 1});
}

void RangeSlider::UpdateDrag(const PointerEventData& e) {
    RectTransform* h = lowHandle.Get();
    RectTransform* area = h ? h->ParentRect() : nullptr;
    if (!area) return;
    Rect r = area->GetRect();
    if (r.width <= 0) return;
    float n = Mathf::Clamp01((area->ScreenPointToLocal(e.position).x - r.xMin()) / r.width);
    float v = minLimit + (maxLimit - minLimit) * n;
    // A dragged handle stops at the other one. With 0.2 and 0.6, pulling the low handle to 0.9
    // gives 0.6 and 0.6; without the bound, Set would swap the pair and push the high value up.
    if (dragging == 1)
        Set(std::fmin(v, high), high, true);
    else if (dragging == 2)
        Set(low, std::fmax(v, low), true);
}

void RangeSlider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        !IsInteractable())
        return;
    Selectable::OnPointerDown(e);
    RectTransform* h = lowHandle.Get();
    RectTransform* area = h ? h->ParentRect() : nullptr;
    if (!area) return;
    Rect r = area->GetRect();
    float n = r.width > 0
                  ? Mathf::Clamp01((area->ScreenPointToLocal(e.position).x - r.xMin()) / r.width)
                  : 0.0f;
    float v = minLimit + (maxLimit - minLimit) * n;
    // The nearer handle moves; on a tie the one that can move that way.
    float dl = std::fabs(v - low), dh = std::fabs(v - high);
    // When both handles sit at 0.5 the distances tie: a press at 0.3 takes the low handle, one at
    // 0.7 the high handle.
    dragging = dl < dh || (dl == dh && v < low) ? 1 : 2;
    // Moves the handle to the press point at once, without waiting for a drag event.
    UpdateDrag(e);
}

void RangeSlider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        !IsInteractable())
        return;
    UpdateDrag(e);
}

void RangeSlider::OnInitializePotentialDrag(PointerEventData& e) {
    // Lets the drag begin with the first movement, so small adjustments are not swallowed by the
    // threshold.
    e.useDragThreshold = false;
}

}  // namespace engine::ui
