// SliderWithValueText: keeps a text showing a slider's value.
#include "engine/ui/widgets/SliderWithValueText.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Pairs a slider with a text and rewrites the text whenever the slider reports a change. Create
// builds both parts and hands them to Wire, which subscribes to the slider and fills in the text
// for the first time. Refresh reads the value from the slider itself, so it can be called at any
// time and does nothing while either part is missing.
GameObject* SliderWithValueText::Create(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = go->GetTransformAs<RectTransform>();
    rt->SetSizeDelta(size);
    // Space is reserved from the height: at 300 by 30 the text column is 90 wide, the slider keeps
    // 210, and the text takes 82, leaving a gap of 8.
    float textWidth = size.y * 3.0f;
    GameObject* s = DefaultControls::CreateSlider(rt, "Slider", size);
    auto* sr = s->GetTransformAs<RectTransform>();
    sr->Stretch();
    sr->SetOffsetMax({-textWidth, 0});
    GameObject* v = DefaultControls::CreateText(rt, "Value", "", int(size.y * 0.6f));
    auto* vr = v->GetTransformAs<RectTransform>();
    vr->SetAnchors({1, 0}, {1, 1});
    vr->SetPivot({1, 0.5f});
    vr->SetSizeDelta({textWidth - 8, 0});
    vr->SetAnchoredPosition({0, 0});
    v->GetComponent<Text>()->SetAlignment(TextAnchor::MiddleRight);
    auto* w = go->AddComponent<SliderWithValueText>();
    w->Wire(s->GetComponent<Slider>(), v->GetComponent<Text>());
    return go;
}

void SliderWithValueText::Wire(Slider* s, Text* t) {
    // The old subscription goes first, while slider and listener still describe it. Wiring the
    // same slider again therefore leaves one listener, not two.
    if (Slider* old = slider.Get()) old->OnValueChanged().RemoveListener(listener);
    slider = s;
    valueText = t;
    // The callback holds a Ref and tests it, so a change reported after this component is gone is
    // ignored.
    Ref<SliderWithValueText> self(this);
    if (s)
        listener = s->OnValueChanged().AddListener([self](float) {
            if (self) self->Refresh();
        });
    Refresh();
}

// Passing an empty function brings back the default format.
void SliderWithValueText::SetFormatter(std::function<std::string(float)> f) {
    formatter = std::move(f);
    Refresh();
}

void SliderWithValueText::Refresh() {
    Slider* s = slider.Get();
    Text* t = valueText.Get();
    if (!s || !t) return;
    float v = s->Value();
    // A formatter takes precedence over both defaults, which give 7 as "7" for whole numbers and
    // 3.14159 as "3.14" otherwise.
    if (formatter) {
        t->SetText(formatter(v));
    } else if (s->WholeNumbers()) {
        t->SetText(std::to_string(Mathf::RoundToInt(v)));
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", double(v));
        t->SetText(buf);
    }
}

void SliderWithValueText::OnDestroy() {
    // The slider may already be gone, or may outlive this component, so the listener is removed
    // only if the slider still exists.
    if (Slider* s = slider.Get()) s->OnValueChanged().RemoveListener(listener);
}

}  // namespace engine::ui
