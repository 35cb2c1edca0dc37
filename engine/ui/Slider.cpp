// Slider: clamped, optionally whole value; fill and handle placement; pointer drag.
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Pointer
// input is turned into a 0..1 position along the container, then into a value, and ends in Set,
// which clamps, redraws and notifies only on a real change. Range and direction changes redraw as
// well, because the same value can then sit elsewhere.
void Slider::SetMinValue(float v) {
    if (minValue == v) return;
    minValue = v;
    Set(value, true);
    // Set returns early when the value survives the new range, yet its place may differ: value 0.5
    // in 0..1 sits at 0.5, but in -1..1 at 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue == v) return;
    maxValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (wholeNumbers == v) return;
    wholeNumbers = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::ClampValue(float v) const {
    // The limits are sorted so that a minimum above the maximum still gives a usable range.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    float out = Mathf::Clamp(v, lo, hi);
    // NaN becomes the lower limit; stored as it is, it would never compare equal in Set and each
    // call would notify.
    if (std::isnan(v)) out = lo;
    if (wholeNumbers) out = Mathf::Round(out);
    return out;
}

void Slider::Set(float v, bool sendCallback) {
    float nv = ClampValue(v);
    if (value == nv) return;
    value = nv;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(nv);
}

float Slider::NormalizedValue() const {
    // An empty range has no length to divide by, so it counts as the start.
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue, maxValue, v));
}

void Slider::SetDirection(Direction d) {
    direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect = r;
    UpdateVisuals();
}

int Slider::AxisIndex() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::ReverseValue() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Clamps the stored value without telling listeners, as no one has moved the slider.
    Set(value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = AxisIndex();
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 amin = Vector2::zero(), amax = Vector2::one();
        Image* img = fill->GetGameObject()->GetComponent<Image>();
        // A filled image shows the value by its fill amount, so its rectangle keeps the full
        // anchors.
        if (img && img->GetType() == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else if (ReverseValue()) {
            // A reversed fill grows from the far end: at n 0.25 it spans 0.75..1.
            amin[axis] = 1.0f - n;
        } else {
            amax[axis] = n;
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 amin = Vector2::zero(), amax = Vector2::one();
        // Equal anchors on the slider's axis pin the handle to a point; the other axis stays
        // stretched.
        amin[axis] = amax[axis] = ReverseValue() ? 1.0f - n : n;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* container = nullptr;
    // The handle's parent comes first, as the handle's anchors are fractions of that rectangle.
    if (RectTransform* h = handleRect.Get()) container = h->ParentRect();
    if (!container)
        if (RectTransform* f = fillRect.Get()) container = f->ParentRect();
    if (!container) return;
    int axis = AxisIndex();
    Rect r = container->GetRect();
    if (r.size()[axis] <= 0) return;
    Vector2 local = container->ScreenPointToLocal(e.position) - r.min();
    // With a container 200 long, the pointer at 60 and a grab offset of 10, v is 0.25, or 0.75
    // when reversed.
    float v = Mathf::Clamp01((local - offset)[axis] / r.size()[axis]);
    SetNormalizedValue(ReverseValue() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        !IsInteractable())
        return;
    Selectable::OnPointerDown(e);
    // Clears the offset of an earlier grab, so a press beside the handle brings the value right to
    // the pointer.
    offset = Vector2::zero();
    RectTransform* h = handleRect.Get();
    if (h && h->ContainsScreenPoint(e.pressPosition)) {
        // Grabbing the handle keeps it under the pointer where it was taken.
        offset = h->ScreenPointToLocal(e.pressPosition);
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        !IsInteractable())
        return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace engine::ui
