// NotificationPopup: slide and fade in, hold, slide and fade out, on unscaled time.
#include "engine/ui/widgets/NotificationPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Runs a message panel through a four-state cycle: Hidden, In, Holding, Out and back to Hidden.
// Show and Hide only change the state and its clock, Update advances them each frame, and Apply
// turns progress into position, alpha and input blocking. The field t is shared and changes
// meaning: progress from 0 to 1 in In and Out, elapsed seconds in Holding, so a change to or from
// Holding must reset it. Create places the panel before adding the component, because the first
// Apply takes the current position as the shown one.
GameObject* NotificationPopup::Create(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = go->GetTransformAs<RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, -20});
    go->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.1f, 0.85f));
    auto* group = go->AddComponent<CanvasGroup>();
    GameObject* msg = DefaultControls::CreateText(rt, "Message", "", int(size.y * 0.35f));
    msg->GetTransformAs<RectTransform>()->Stretch();
    auto* text = msg->GetComponent<Text>();
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::white());
    auto* popup = go->AddComponent<NotificationPopup>();
    popup->Wire(text, group);
    return go;
}

void NotificationPopup::Wire(Text* m, CanvasGroup* g) {
    message = m;
    group = g;
    Apply(state == State::Hidden ? 0.0f : 1.0f);
}

// A group given through Wire is kept; otherwise the one on the same object is used. The panel then
// starts out hidden.
void NotificationPopup::Awake() {
    if (!group) group = GetComponent<CanvasGroup>();
    Apply(0.0f);
}

std::string NotificationPopup::Message() const {
    Text* m = message.Get();
    return m ? m->GetText() : std::string();
}

void NotificationPopup::Show(const std::string& text, float seconds) {
    if (Text* m = message.Get()) m->SetText(text);
    holdSeconds = seconds < 0 ? 0 : seconds;
    switch (state) {
        case State::Hidden:
            t = 0.0f;
            state = State::In;
            break;
        case State::In:
            break;  // keeps sliding in
        case State::Holding:
            t = 0.0f;  // the hold starts again
            break;
        case State::Out:
            state = State::In;  // back in from where it is
            break;
    }
    // With no transition time there is nothing to animate, so the panel appears within this call
    // and the hold clock starts from zero.
    if (state == State::In && transitionSeconds <= 0) {
        Apply(1.0f);
        state = State::Holding;
        t = 0.0f;
    }
}

void NotificationPopup::Hide() {
    if (state == State::Hidden) return;
    // In Holding t counts seconds, so it is set to full progress before sliding out. When
    // interrupted in In, t is already progress and the panel leaves from where it is.
    if (state == State::Holding) t = 1.0f;
    state = State::Out;
}

void NotificationPopup::Apply(float shown) {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    // The position is captured once, before the first move. Reading it again later would take an
    // already shifted position as the base and make the panel drift.
    if (rt && !shownPositionKnown) {
        shownPosition = rt->AnchoredPosition();
        shownPositionKnown = true;
    }
    // Eases both slide and fade. With shown at 0.25, e is 0.15625, so the default offset of 120
    // leaves the panel 101.25 units from its shown position.
    float e = Mathf::SmoothStep(0.0f, 1.0f, shown);
    if (rt) rt->SetAnchoredPosition(shownPosition + slideOffset * (1.0f - e));
    if (CanvasGroup* g = group.Get()) {
        g->SetAlpha(e);
        g->SetBlocksRaycasts(shown > 0.0f);
        g->SetInteractable(shown > 0.0f);
    }
}

void NotificationPopup::Update() {
    float dt = Time::UnscaledDeltaTime();
    float rate = transitionSeconds > 0 ? dt / transitionSeconds : 1.0f;
    switch (state) {
        case State::Hidden:
            return;
        case State::In:
            t = Mathf::Clamp01(t + rate);
            Apply(t);
            if (t >= 1.0f) {
                state = State::Holding;
                t = 0.0f;
            }
            return;
        case State::Holding:
            t += dt;
            // A hold of 0 still spends one Update here; the slide out begins on the Update after.
            if (t >= holdSeconds) {
                state = State::Out;
                t = 1.0f;
            }
            return;
        case State::Out:
            t = Mathf::Clamp01(t - rate);
            Apply(t);
            if (t <= 0.0f) {
                // The state is set before the listeners run, so one that calls Show from here
                // starts a new slide in that is not overwritten.
                state = State::Hidden;
                onHidden.Invoke();
            }
            return;
    }
}

}  // namespace engine::ui
