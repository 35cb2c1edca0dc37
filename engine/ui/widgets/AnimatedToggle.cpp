// AnimatedToggle: a toggle whose knob slides to the on or off end of its track.
#include "engine/ui/widgets/AnimatedToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Builds a switch from a track and a knob and slides the knob when the toggle's state changes. The
// value knobT, from 0 (off) to 1 (on), drives both the knob's place and the track's colour through
// PlaceKnob; Update moves it over time and SnapKnob sets it at once.
GameObject* AnimatedToggle::Create(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    go->GetTransformAs<RectTransform>()->SetSizeDelta(size);
    GameObject* track = GameObject::Create<RectTransform>("Track", go->GetTransform());
    track->GetTransformAs<RectTransform>()->Stretch();
    auto* trackImage = track->AddComponent<Image>();
    GameObject* knob = GameObject::Create<RectTransform>("Knob", track->GetTransform());
    auto* kr = knob->GetTransformAs<RectTransform>();
    kr->SetSizeDelta({size.y - 8, size.y - 8});
    knob->AddComponent<Image>()->SetRaycastTarget(false);
    auto* toggle = go->AddComponent<AnimatedToggle>();
    toggle->SetTargetGraphic(trackImage);
    toggle->WireKnob(kr, trackImage);
    return go;
}

void AnimatedToggle::WireKnob(RectTransform* k, Graphic* t) {
    knob = k;
    track = t;
    SnapKnob();
}

void AnimatedToggle::Awake() {
    Toggle::Awake();
    // The knob may not be wired yet at this point; PlaceKnob skips absent parts, and WireKnob
    // snaps again.
    SnapKnob();
}

void AnimatedToggle::SnapKnob() {
    knobT = IsOn() ? 1.0f : 0.0f;
    PlaceKnob();
}

void AnimatedToggle::PlaceKnob() {
    RectTransform* k = knob.Get();
    if (k) {
        // The knob's centre runs between the track's ends, inset by half its width.
        float x = Mathf::Lerp(0.0f, 1.0f, knobT);
        k->SetAnchors({x, 0.5f}, {x, 0.5f});
        // Anchor and pivot move together, so the knob's left edge meets the track's left end at 0
        // and its right edge the right end at 1.
        k->SetPivot({x, 0.5f});
        float inset = 4.0f;
        // Gives +4 at 0, 0 in the middle and -4 at 1, a margin inwards at both ends.
        k->SetAnchoredPosition({inset * (1.0f - 2.0f * x), 0});
    }
    if (Graphic* t = track.Get()) t->SetColor(Color::Lerp(offColor, onColor, knobT));
}

void AnimatedToggle::Update() {
    Toggle::Update();
    float target = IsOn() ? 1.0f : 0.0f;
    if (knobT == target) return;
    // With 0.15 seconds, a frame of 0.03 moves the knob by 0.2; a duration of 0 or less finishes
    // in one step.
    float step = slideSeconds > 0 ? Time::UnscaledDeltaTime() / slideSeconds : 1.0f;
    knobT = Mathf::MoveTowards(knobT, target, step);
    PlaceKnob();
}

}  // namespace engine::ui
