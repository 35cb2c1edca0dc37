// ProgressBar: a fill rectangle stretched to the value.
#include "engine/ui/widgets/ProgressBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Draws a value as a fill rectangle over a background, moving only the fill's right anchor. Each
// setter ends in Refresh, which maps the value to a fraction through NormalizedValue, so the
// picture follows every change without per-frame updates. Create turns off raycasts on both
// images, so they don't take pointer input.
GameObject* ProgressBar::Create(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    go->GetTransformAs<RectTransform>()->SetSizeDelta(size);
    GameObject* bg = GameObject::Create<RectTransform>("Background", go->GetTransform());
    bg->GetTransformAs<RectTransform>()->Stretch();
    auto* bgi = bg->AddComponent<Image>();
    bgi->SetColor(Color(0.2f, 0.2f, 0.2f, 1));
    bgi->SetRaycastTarget(false);
    GameObject* fill = GameObject::Create<RectTransform>("Fill", go->GetTransform());
    fill->GetTransformAs<RectTransform>()->Stretch();
    auto* fi = fill->AddComponent<Image>();
    fi->SetColor(Color(0.35f, 0.6f, 0.95f, 1));
    fi->SetRaycastTarget(false);
    auto* bar = go->AddComponent<ProgressBar>();
    bar->SetFill(fill->GetTransformAs<RectTransform>());
    return go;
}

// The value is clamped again to the new bounds. Moving from 0..1 to 2..5 with a value of 0.8 gives
// 2 and an empty bar.
void ProgressBar::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
}

void ProgressBar::SetValue(float v) {
    // The bounds may be given in reverse, so they are ordered before clamping; NaN falls to the
    // lower one.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    value = std::isnan(v) ? lo : Mathf::Clamp(v, lo, hi);
    Refresh();
}

float ProgressBar::NormalizedValue() const {
    // Equal bounds would mean dividing by zero, so the bar shows empty. A reversed range works:
    // from 10 to 0, a value of 2.5 gives 0.75.
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void ProgressBar::SetFill(RectTransform* f) {
    fill = f;
    Refresh();
}

void ProgressBar::Refresh() {
    if (RectTransform* f = fill.Get()) {
        f->SetAnchors({0, 0}, {NormalizedValue(), 1});
        f->SetSizeDelta({0, 0});
        f->SetAnchoredPosition({0, 0});
    }
}

}  // namespace engine::ui
